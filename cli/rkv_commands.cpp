/*
 * Registers the "rkv" command and its six subcommands (catalog, import, export, delete, squeeze
 * and check), which share one set of option fields, and runs whichever subcommand was parsed. Each
 * run opens its own TolvRkvFile, read-only for catalog, export and check, and store failures are
 * raised as CLI errors. Catalog reports unreadable records through its exit status, and check
 * raises when it finds damage.
 */
#include "cli/rkv_commands.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/cli_error.h"
#include "cli/dated_values_reader.h"
#include "cli/regular_series_builder.h"
#include "cli/store_records.h"
#include "engine/store/record_units.h"
#include "engine/store/store_intervals.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor::cli {

namespace {

SerialDate ParseOptionDate(const std::string& option, const std::string& text) {
  const auto date = ParseDateText(text);
  // The option's name goes into the error, so the message points at --from or --to.
  if (!date) Raise(CliErrorId::ImportBadOptionDate, option, text);
  return *date;
}

std::string FormatValueDate(SerialDate date, std::int32_t interval_minutes) {
  // Daily series print a date alone, and every other interval prints a date and a time.
  return interval_minutes == kMinutesPerDay ? FormatShortDate(static_cast<std::int32_t>(date)) : FormatDateTime(date);
}

std::ostream& OutputStream(const std::string& output, std::ofstream& file) {
  // An empty name or "-" means standard output; the caller owns the file stream, so it outlives
  // the returned reference.
  if (output.empty() || output == "-") return std::cout;
  file.open(output);
  if (!file) Raise(CliErrorId::ImportCannotOpen, output);
  return file;
}

}  // namespace

RkvCommands::RkvCommands(CLI::App& app) {
  rkv_ = app.add_subcommand("rkv", "Read and write RKV time-series files");
  // Exactly one of the nested subcommands must be given.
  rkv_->require_subcommand(1);

  catalog_ = rkv_->add_subcommand("catalog", "List the records of an RKV file, one pathname per line");
  catalog_->add_option("file", file_, "RKV file")->required()->check(CLI::ExistingFile);
  catalog_->add_flag("--long", long_listing_, "Also show record type, period, units and value count");

  import_ = rkv_->add_subcommand("import", "Write a regular series from a CSV or agency daily-values file");
  // The RKV file is not checked for existence here because import creates it when it is missing.
  import_->add_option("file", file_, "RKV file (created when missing)")->required();
  import_->add_option("input", input_, "CSV (date[,time],value) or tab-separated agency file")
      ->required()
      ->check(CLI::ExistingFile);
  import_->add_option("--path", path_, "Pathname /A/B/C//E/F/; E is the interval (1DAY, 12HOUR ... 1MIN)")->required();
  import_->add_option("--units", units_, "Units (default by the C part: FLOW gives CFS, STAGE gives FEET)");
  import_->add_option("--type", type_, "Data type")->capture_default_str();
  import_->add_option("--column", column_, "Value column: a header name or a 1-based number");

  export_ = rkv_->add_subcommand("export", "Write a record as CSV (date,value; paired data as columns)");
  export_->add_option("file", file_, "RKV file")->required()->check(CLI::ExistingFile);
  export_->add_option("--path", path_, "Pathname of the record")->required();
  export_->add_option("--from", from_, "First date (default: the first stored value)");
  export_->add_option("--to", to_, "Last date (default: the last stored value)");
  export_->add_option("-o,--output", output_, "Output CSV file (default: standard output)");

  delete_ = rkv_->add_subcommand("delete", "Delete a record (a series with an empty D part loses every block)");
  delete_->add_option("file", file_, "RKV file")->required()->check(CLI::ExistingFile);
  delete_->add_option("--path", path_, "Pathname of the record")->required();

  squeeze_ = rkv_->add_subcommand("squeeze", "Compact an RKV file after deletions");
  squeeze_->add_option("file", file_, "RKV file")->required()->check(CLI::ExistingFile);

  check_ = rkv_->add_subcommand("check", "Check an RKV file's pages and records; exit status 1 when damaged");
  check_->add_option("file", file_, "RKV file")->required()->check(CLI::ExistingFile);
}

bool RkvCommands::Chosen() const { return rkv_->parsed(); }

int RkvCommands::Run() const {
  if (catalog_->parsed()) return Catalog();
  if (import_->parsed()) return Import();
  if (export_->parsed()) return Export();
  if (delete_->parsed()) return Delete();
  if (check_->parsed()) return Check();
  // Squeeze is the only case left, since require_subcommand(1) ensures that one subcommand was
  // parsed.
  return Squeeze();
}

int RkvCommands::Catalog() const {
  TolvRkvFile store;
  OpenStoreReadOnlyOrRaise(store, file_);
  int damaged = 0;
  for (const CatalogRow& row : ReadStoreCatalog(store)) {
    const std::string pathname = JoinPathname(row.pathname);
    // Without --long nothing beyond the catalog is read.
    if (!long_listing_) {
      std::cout << pathname << "\n";
      continue;
    }
    // A record that cannot be read is reported, and the listing goes on with the next one.
    try {
      const RecordSummary summary = SummarizeRecord(store, row);
      std::cout << fmt::format("{:<8} {:<23} {:<8} {:>7}  {}\n", summary.kind, summary.period, summary.units,
                               summary.value_count, pathname);
    } catch (const Error& error) {
      std::cerr << "quor-cli: " << error.description << "\n";
      ++damaged;
    }
  }
  // The exit status is 1 when any record could not be summarized.
  return damaged == 0 ? 0 : 1;
}

int RkvCommands::Import() const {
  const SeriesPath series_path = ParseSeriesPath(path_);
  const DatedValues input = ReadDatedValues(input_, column_);
  // The dated values are laid on the interval given by the pathname's E part; dates without a line
  // are counted as gaps.
  const RegularSeries series = PlaceOnGrid(input_, input, series_path.interval_minutes);
  // Without --units, the units are derived from the pathname's C part.
  const std::string units = units_.empty() ? UnitsOfCPart(series_path.parts.c, false) : units_;

  TolvRkvFile store;
  OpenStoreOrRaise(store, file_);
  std::int32_t status = 0;
  store.WriteRegularSeries(series_path.text, StoreStartOf(series.first_date, series.interval_minutes), series.values,
                           units, type_, 0, status);
  if (status != 0) Raise(CliErrorId::StoreWriteFailed, file_, series_path.text, store.LastErrorText());
  // The last value's date is derived from the first date, the interval and the index of the last
  // value.
  const SerialDate last = DateOfValue(series.first_date, series.interval_minutes, series.values.size() - 1);
  std::cout << fmt::format("Wrote {} values from {} to {} to {} {}\n", series.values.size(),
                           FormatValueDate(series.first_date, series.interval_minutes),
                           FormatValueDate(last, series.interval_minutes), file_, series_path.text);
  std::cout << fmt::format("Missing: {} empty or non-numeric values, {} dates without a line (stored as -901)\n",
                           input.missing, series.gaps);
  return 0;
}

int RkvCommands::Export() const {
  TolvRkvFile store;
  OpenStoreReadOnlyOrRaise(store, file_);
  std::ofstream file;
  std::ostream& out = OutputStream(output_, file);

  PairedDataRecord paired;
  std::int32_t status = 0;
  // Paired data is tried first, and only when that read returns nothing is the pathname parsed as
  // a regular series.
  if (store.ReadPairedData(path_, paired, status) > 0) {
    WritePairedCsv(out, paired);
    return 0;
  }
  const SeriesPath series_path = ParseSeriesPath(path_);
  StoredSeries series = ReadStoredSeries(store, series_path);
  // A series with no values is reported as a record that was not found.
  if (series.values.empty()) Raise(CliErrorId::StoreRecordNotFound, file_, path_);
  // When either end is given, the missing end defaults to the stored first or last date, and the
  // series is read again over just that period.
  if (!from_.empty() || !to_.empty()) {
    const SerialDate from = from_.empty() ? series.first_date : ParseOptionDate("--from", from_);
    const SerialDate to = to_.empty()
                              ? DateOfValue(series.first_date, series.interval_minutes, series.values.size() - 1)
                              : ParseOptionDate("--to", to_);
    // A --from later than --to raises with both texts as they were typed.
    if (from > to) Raise(CliErrorId::StoreBadPeriod, from_, to_);
    series = ReadSeriesPeriod(store, series_path, from, to);
  }
  out << "date,value\n";
  for (std::size_t i = 0; i < series.values.size(); ++i) {
    // Each value's date is computed from the first date, the interval and the value's index.
    out << FormatValueDate(DateOfValue(series.first_date, series.interval_minutes, i), series.interval_minutes) << ","
        << fmt::format("{}", series.values[i]) << "\n";
  }
  return 0;
}

int RkvCommands::Delete() const {
  TolvRkvFile store;
  OpenStoreOrRaise(store, file_);
  if (!store.DeleteRecord(path_)) Raise(CliErrorId::StoreRecordNotFound, file_, path_);
  std::cout << "Deleted " << path_ << "\n";
  return 0;
}

int RkvCommands::Squeeze() const {
  TolvRkvFile store;
  // The size is taken before squeezing so the message can show both sizes.
  const auto before = std::filesystem::file_size(file_);
  // Squeezing works on the file path, so no store is opened first.
  const std::int32_t status = store.SqueezeStore(file_);
  if (status != 0) Raise(CliErrorId::StoreCannotOpen, file_, store.LastErrorText());
  std::cout << fmt::format("Squeezed {}: {} to {} bytes\n", file_, before, std::filesystem::file_size(file_));
  return 0;
}

int RkvCommands::Check() const {
  TolvRkvFile store;
  OpenStoreReadOnlyOrRaise(store, file_);
  std::vector<std::string> problems;
  const std::int32_t status = store.CheckStore(problems);
  // Every problem is printed before the error is raised, so all of them are shown, and the raised
  // error carries their count.
  for (const std::string& problem : problems) std::cout << file_ << ": " << problem << "\n";
  if (!problems.empty()) Raise(CliErrorId::StoreDamaged, file_, problems.size());
  // A record so damaged that it cannot be read at all stops the check with its own status.
  if (status != 0) Raise(CliErrorId::StoreCannotOpen, file_, store.LastErrorText());
  std::cout << file_ << ": no problems found\n";
  return 0;
}

}  // namespace quor::cli
