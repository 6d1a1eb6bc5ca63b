// Parsing quor-plot's options with CLI11, as quor-cli does.
#include "plotter/command_line.h"

#include <CLI/CLI.hpp>

#include <map>
#include <string>
#include <vector>

namespace quor::plot {

namespace {

// Maps each --kind word to its PlotKind.
const std::map<std::string, PlotKind> kKinds{{"auto", PlotKind::kAutomatic},
                                             {"series", PlotKind::kTimeSeries},
                                             {"exceedance", PlotKind::kExceedance},
                                             {"rating", PlotKind::kRating}};

// "probability" and "linear" choose the exceedance scale, "log" and "linear" the value scale.
void ApplyAxis(const std::string& axis, FigureOptions& options) {
  // Axis words are applied in the order given, so a later "linear" resets both scales. For
  // example, "--axis log --axis probability" gives a log value scale on a probability axis, while
  // "--axis log --axis linear" leaves both scales linear.
  if (axis == "probability") options.exceedance = ExceedanceScale::kProbability;
  if (axis == "linear") {
    options.exceedance = ExceedanceScale::kLinear;
    options.values = ValueScale::kLinear;
  }
  if (axis == "log") options.values = ValueScale::kLog;
}

}  // namespace

// Returns the exit status when CLI11 has handled the run (help, version, a parse error or a bad
// date), and otherwise the filled CommandLine.
std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv) {
  CLI::App app{"Tolv-Quor Plotter: plots the records of an RKV store file."};
  app.name("quor-plot");
  app.set_version_flag("--version", std::string("quor-plot ") + QUOR_VERSION);
  std::string store_file, export_file, kind = "auto";
  std::vector<std::string> paths, axes;
  bool compare = false;
  app.add_option("FILE.rkv", store_file, "The store file")->required();
  // expected(1) with TakeAll makes each --path take exactly one pathname and keeps every
  // repetition, in order.
  app.add_option("--path", paths, "A record's pathname /A/B/C/D/E/F/ (D may be empty); repeat for more")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_flag("--compare", compare, "Compare regimes: the same record of every regime, the reference first");
  app.add_option("--axis", axes, "linear, log or probability; repeat to combine (probability and log)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(CLI::IsMember({"linear", "log", "probability"}));
  app.add_option("--kind", kind, "auto, series, exceedance or rating")
      ->check(CLI::IsMember({"auto", "series", "exceedance", "rating"}));
  app.add_option("--export", export_file, "Write the figure to OUT.svg, .png, .pdf or .csv without a window");
  std::string snapshot_file, from, to;
  app.add_option("--from", from, "Over time: the first day shown (YYYY-MM-DD)");
  app.add_option("--to", to, "Over time: the day after the last one shown (YYYY-MM-DD)");
  // --snapshot and --export are refused together.
  app.add_option("--snapshot", snapshot_file, "Write a picture of the whole window (tree and plot) to OUT.png")
      ->excludes("--export");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // app.exit prints the help, the version or the error text, and gives the status to return.
    return app.exit(error);
  }
  CommandLine line;
  // File names are decoded from the local 8-bit encoding in which the system passes arguments.
  line.store_file = QString::fromLocal8Bit(store_file.c_str());
  line.export_file = QString::fromLocal8Bit(export_file.c_str());
  line.snapshot_file = QString::fromLocal8Bit(snapshot_file.c_str());
  // An empty option gives an invalid date, meaning no bound. The next lines refuse a non-empty
  // text that is not an ISO date, such as "2000-13-01".
  line.request.options.from = QDate::fromString(QString::fromStdString(from), Qt::ISODate);
  line.request.options.to = QDate::fromString(QString::fromStdString(to), Qt::ISODate);
  if (!from.empty() && !line.request.options.from.isValid()) return app.exit(CLI::ValidationError("--from", from));
  if (!to.empty() && !line.request.options.to.isValid()) return app.exit(CLI::ValidationError("--to", to));
  for (const std::string& path : paths) line.request.pathnames << QString::fromLocal8Bit(path.c_str());
  line.request.compare_regimes = compare;
  // kind defaults to "auto" and IsMember limits it to the map's keys, so at() always finds it.
  line.request.options.kind = kKinds.at(kind);
  // Options that are not named keep the FigureOptions defaults: a probability exceedance scale and
  // a linear value scale.
  for (const std::string& axis : axes) ApplyAxis(axis, line.request.options);
  return line;
}

}  // namespace quor::plot
