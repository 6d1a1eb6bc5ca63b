/*
 * Registers the "new" subcommand and, when it is chosen, writes a project file built from the
 * regime arguments. Each argument is checked during parsing by RegimeArgumentProblem and parsed
 * again into a RegimeSource in Run. Their data periods are read, and CommonPeriod intersects them
 * into one period. A ModelData gets fixed settings, the regimes and, on request, the standard
 * relationships, and is written to the project path.
 */
#include "cli/new_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "cli/new_project.h"
#include "cli/standard_relationships.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/model/model_data.h"

namespace quor::cli {

namespace {

// This follows CLI11's validator convention: an empty string accepts, and any other text is the
// error message. ParseRegimeSource can return none for a malformed argument or raise for a bad
// pathname; in the second case the engine's description is reported as it is.
std::string RegimeArgumentProblem(const std::string& argument) {
  try {
    if (ParseRegimeSource(argument)) return "";
  } catch (const Error& error) {
    return error.description;
  }
  return "\"" + argument + "\" is not NAME=FILE or NAME=FILE.rkv:FLOWPATH[:STAGEPATH]";
}

}  // namespace

NewCommand::NewCommand(CLI::App& app) {
  new_ = app.add_subcommand("new", "Make a project from series files, ready to compute");
  // NonexistentPath refuses an existing file, so an existing project is never overwritten.
  new_->add_option("project", project_, "Project file to write (.quor)")->required()->check(CLI::NonexistentPath);
  const CLI::Validator regime(RegimeArgumentProblem, "NAME=FILE");
  new_->add_option("--reference", reference_,
                   "The reference regime: NAME=FILE (text: date, flow[, stage]) or NAME=FILE.rkv:FLOWPATH[:STAGEPATH]")
      ->required()
      ->check(regime);
  new_->add_option("--alternative", alternatives_, "An alternative regime, in the same form; repeat for each")
      ->check(regime);
  new_->add_option("--relationships", relationships_,
                   "standard: spring pulse, summer low flow, 7-day low flow at 90 %, floodplain inundation duration "
                   "and mean annual flow")
      ->check(CLI::IsMember({"standard"}));
  new_->add_flag("--si", use_si_, "Label flows cms and stages m (default: cfs and ft)");
}

bool NewCommand::Chosen() const { return new_->parsed(); }

int NewCommand::Run() const {
  // The path is made absolute and normalized so that its stem and parent folder are well defined;
  // "./a/../b/x.quor" becomes ".../b/x.quor".
  const std::filesystem::path project = std::filesystem::absolute(project_).lexically_normal();
  // The dereference relies on the validators having accepted every argument during parsing.
  std::vector<RegimeSource> sources{*ParseRegimeSource(reference_)};
  for (const std::string& alternative : alternatives_) sources.push_back(*ParseRegimeSource(alternative));
  std::vector<DayPeriod> periods;
  for (RegimeSource& source : sources) {
    // Files are made absolute before use so that RecordFileText can compare them with the
    // project's absolute folder.
    source.file = std::filesystem::absolute(source.file);
    periods.push_back(DataPeriod(source));
  }
  // CommonPeriod raises PeriodReversed when the regimes' periods do not overlap.
  const DayPeriod period = CommonPeriod(periods);

  ModelData model;
  // Info slot 0 takes the project file's stem, such as "study" for study.quor.
  model.SetInfo(0, project.stem().string());
  model.SetInfo(2, "Flow regimes compared with the reference \"" + sources.front().name + "\" over water years " +
                       std::to_string(WaterYearOf(period.first_day)) + " to " +
                       std::to_string(WaterYearOf(period.last_day)) + ".");
  model.SetUseSI(use_si_);
  model.SetCheckMissing(true);
  model.SetPlottingPositionMethodFF(ppWeibull);
  model.SetPlottingPositionMethodFD(ppCalifornia);
  model.SetArraysFormat(afBoth);
  AddRegimes(model, sources, period, project.parent_path());
  if (relationships_ == "standard") AddStandardRelationships(model);
  // The folder is created first so that a project can be written into a new folder; nothing
  // changes when it already exists.
  std::filesystem::create_directories(project.parent_path());
  model.WriteTo(project);
  std::cout << "Wrote " << project.string() << ": " << sources.size() << " flow regimes over "
            << FormatShortDate(period.first_day) << " to " << FormatShortDate(period.last_day) << ", "
            << model.CriterionCount() << " relationships\n";
  return 0;
}

}  // namespace quor::cli
