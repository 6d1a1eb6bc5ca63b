/*
 * Registers the "plan" subcommand and runs a plan compute in one of three modes: on the project's
 * own regimes, on one host regime given by --input, or on several listed in a --regimes CSV.
 * CheckChoice runs as the subcommand's parse callback and refuses mixed option sets before Run is
 * reached. Run connects Quor's events and front-end hooks to a stderr progress display and
 * notifier, then starts the compute for the chosen mode. It steps the compute until it ends,
 * checking for Ctrl-C between steps, and turns the compute window's outcome into the exit status.
 */
#include "cli/plan_command.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "cli/compute_outcome.h"
#include "cli/interrupt_guard.h"
#include "cli/progress_display.h"
#include "cli/regime_list.h"
#include "cli/stderr_notifier.h"
#include "editor/compute/compute_driver.h"
#include "editor/compute/quor.h"
#include "engine/core/dates.h"
#include "engine/model/model_data.h"
#include "engine/store/store_files.h"

namespace quor::cli {

namespace {

// An absent option stays empty instead of being turned into a path.
std::string AbsoluteUnlessEmpty(const std::string& file) {
  return file.empty() ? file : std::filesystem::absolute(file).lexically_normal().string();
}

// A bad date throws CLI::ValidationError, so from the parse callback it is reported as a
// command-line error. Run calls this again to get the date.
SerialDate PlanStart(const std::string& text) {
  const std::optional<SerialDate> start = ParseDateText(text);
  if (!start) throw CLI::ValidationError("--start", "\"" + text + "\" is not a date (for example 10/1/1990)");
  return *start;
}

}  // namespace

PlanCommand::PlanCommand(CLI::App& app) {
  plan_ = app.add_subcommand(
      "plan",
      "Compute a project as a host application does: on one flow regime of the host (--input), on several "
      "(--regimes), or on the project's own flow regimes (neither)");
  plan_->add_option("--project-folder", project_folder_, "Folder of the project")
      ->required()
      ->check(CLI::ExistingDirectory);
  plan_->add_option("--project-file", project_file_, "Project file name (.quor) in that folder")->required();
  plan_->add_option("--start", start_, "First day of the plan (for example 10/1/1990)");
  plan_->add_option("--end", end_, "End of the plan: a date alone is the day after the last one computed");
  CLI::Option* regime = plan_->add_option("--regime", regime_, "Name of the host's flow regime");
  CLI::Option* input = plan_->add_option("--input", input_, "The host's record file: an RKV file or a text file")
                           ->check(CLI::ExistingFile);
  CLI::Option* output = plan_->add_option(
      "--output", output_, "RKV file that receives the daily series and arrays (default: an RKV input itself)");
  CLI::Option* flow_path = plan_->add_option("--flow-path", flow_path_, "RKV pathname of the flow, any interval");
  CLI::Option* stage_path = plan_->add_option("--stage-path", stage_path_,
                                              "RKV pathname of the stage, or of a rating curve (C part FLOW-STAGE)");
  CLI::Option* regimes =
      plan_
          ->add_option("--regimes", regimes_file_,
                       "CSV of several flow regimes, the reference first: identifier, record file, flow "
                       "pathname, stage pathname")
          ->check(CLI::ExistingFile);
  // --regimes cannot be combined with any single-regime option, and --input requires --regime.
  for (CLI::Option* single : {regime, input, output, flow_path, stage_path}) regimes->excludes(single);
  input->needs(regime);
  plan_->add_flag("--hide-compute", hide_compute_, "Show only the status messages, not the compute's progress bar");
  AddComputeOptions(*plan_, options_);
  plan_->footer(
      "Status messages and progress go to standard error as the compute raises them. Exit status: 0 when "
      "the compute succeeded, 1 when it failed, 130 when it was cancelled (Ctrl-C).");
  // The callback runs while CLI11_PARSE handles the subcommand, so the parse errors it throws are
  // reported as usage errors before Run.
  plan_->callback([this] { CheckChoice(); });
}

bool PlanCommand::Chosen() const { return plan_->parsed(); }

void PlanCommand::CheckChoice() const {
  // With --input or --regimes both dates are required. Without either, any of --start, --end,
  // --regime or a pathname is refused. --end is only checked for presence and is passed on as
  // text.
  const bool host_regimes = !input_.empty() || !regimes_file_.empty();
  const bool period = !start_.empty() || !end_.empty();
  if (host_regimes && (start_.empty() || end_.empty())) {
    throw CLI::RequiredError("--start and --end are needed with --input or --regimes");
  }
  if (!host_regimes && (period || !regime_.empty() || !flow_path_.empty() || !stage_path_.empty())) {
    throw CLI::ValidationError("plan", "--start, --end, --regime and the pathnames need --input or --regimes");
  }
  // --start is checked here so that a bad date fails during parsing; the value is discarded.
  if (!start_.empty()) PlanStart(start_);
  if (IsStoreFileName(input_) && flow_path_.empty())
    throw CLI::RequiredError("--flow-path is needed with an RKV --input");
}

int PlanCommand::Run() const {
  // The guard lives for the whole of Run, so Ctrl-C during the compute only sets the flag; the
  // previous handler returns when Run ends.
  const InterruptGuard guard;
  StderrNotifier notifier(std::cerr, options_.strict);
  // The display is told whether standard error is a terminal.
  ProgressDisplay display(std::cerr, ::isatty(STDERR_FILENO) == 1, options_.quiet);
  Quor quor(notifier);
  std::string label;
  QuorEvents events;
  // `label` is shared by these hooks: a status message sets it, and later percent updates are
  // shown under it.
  events.StatusMessage = [&display, &label](const std::string& message, bool /*flash*/) {
    label = message;
    display.Status(message);
  };
  events.ComputeStatus = [&display, &label](float percent) { display.Show(label, static_cast<int>(percent)); };
  quor.SetEvents(events);
  QuorFrontEnd front_end;
  // Runs when the compute opens the project, before computing, so warnings and the machine fitting
  // apply to that project.
  front_end.ProjectOpened = [this, &notifier](ModelData& project, const std::string& pathname) {
    ShowProjectWarnings(project, notifier);
    // The host's regimes replace the project's own; without them the project's are computed.
    if (regimes_file_.empty() && input_.empty()) RequireFlowRegime(project, pathname);
    FitProjectToThisMachine(project, pathname, options_);
  };
  front_end.ComputeWindowChanged = [&display, &label](const ComputeDriver& compute) {
    label = compute.LatelyDoing();
    display.Show(label, compute.ProgressValue());
  };
  // The compute calls this while it works, so Ctrl-C can cancel it in the middle of a step.
  front_end.LetEventsRun = [&quor] {
    if (TakeInterrupt()) quor.cancelCompute();
  };
  quor.SetFrontEnd(front_end);

  const std::string folder = std::filesystem::absolute(project_folder_).lexically_normal().string();
  if (regimes_file_.empty() && input_.empty()) {
    quor.Compute_NimboPlan_Historical(folder, project_file_, false, hide_compute_);
  } else {
    // The dates were validated in CheckChoice; the end stays text, and a date alone means the day
    // after the last day computed.
    const PlanProject plan{folder, project_file_, PlanStart(start_), end_, hide_compute_};
    if (!regimes_file_.empty()) {
      quor.displayOutput_NIMBOPLAN(plan, ReadRegimeList(regimes_file_));
    } else {
      const HostRegime regime{regime_, AbsoluteUnlessEmpty(input_), flow_path_, stage_path_};
      quor.Compute_NimboPlan(plan, regime, AbsoluteUnlessEmpty(output_));
    }
  }
  // StepCompute is called until it returns false, and Ctrl-C is also checked between steps.
  while (quor.StepCompute()) {
    if (TakeInterrupt()) quor.cancelCompute();
  }
  // The progress line is closed before the outcome is written to the same stream.
  display.Finish();
  return ReportComputeOutcome(*quor.ComputeWindow(), options_, notifier);
}

}  // namespace quor::cli
