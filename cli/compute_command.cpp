/*
 * Registers the compute subcommand with its project, optional output store and the shared compute
 * options, then runs a project to its end. Run reads the project, fits it to this machine and
 * checks it, stopping under --strict, before driving ComputeDriver one step at a time. Driver
 * events feed a progress display on stderr, and a Ctrl-C turns into a user cancel both between
 * steps and when the driver lets events run. The outcome becomes the exit status.
 */
#include "cli/compute_command.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "cli/compute_outcome.h"
#include "cli/interrupt_guard.h"
#include "cli/progress_display.h"
#include "cli/project_check.h"
#include "cli/stderr_notifier.h"
#include "editor/compute/compute_driver.h"
#include "engine/model/model_data.h"

namespace quor::cli {

namespace {

// Takes the pending interrupt and asks for a cancel only once; a cancel already asked is not
// repeated.
void CancelWhenInterrupted(ComputeDriver& driver) {
  if (TakeInterrupt() && !driver.CancelAsked()) driver.CancelByUser();
}

}  // namespace

ComputeCommand::ComputeCommand(CLI::App& app) {
  compute_ = app.add_subcommand("compute", "Compute a project: quoroutput.xml and quordatasummary.xml");
  compute_->add_option("project", project_, "Project file (.quor)")->required()->check(CLI::ExistingFile);
  compute_->add_option("--output-store", output_store_, "RKV file that also receives the series and arrays");
  AddComputeOptions(*compute_, options_);
}

bool ComputeCommand::Chosen() const { return compute_->parsed(); }

int ComputeCommand::Run() const {
  const std::filesystem::path project = std::filesystem::absolute(project_);
  ModelData model;
  model.ReadFrom(project);
  FitProjectToThisMachine(model, project, options_);
  if (const Findings findings = CheckProject(model, TextReading::kEnds); !findings.empty()) {
    PrintFindings(std::cerr, project, findings, options_.strict ? "error" : "warning");
    if (options_.strict) return 1;
  }

  StderrNotifier notifier(std::cerr, options_.strict);
  ShowProjectWarnings(model, notifier);
  RequireFlowRegime(model, project);
  ProgressDisplay display(std::cerr, ::isatty(STDERR_FILENO) == 1, options_.quiet);
  // Stays null until the driver exists, so callbacks fired while it is being constructed show
  // nothing instead of touching it.
  ComputeDriver* running = nullptr;
  ComputeEvents events;
  events.StatusMessage = [&display](const std::string& message, bool /*flash*/) { display.Status(message); };
  events.DisplayChanged = [&display, &running] {
    if (running != nullptr) display.Show(running->LatelyDoing(), running->ProgressValue());
  };
  events.ComputeStatus = [&display, &running](float percent) {
    if (running != nullptr) display.Show(running->LatelyDoing(), static_cast<int>(percent));
  };
  events.LetEventsRun = [&running] {
    if (running != nullptr) CancelWhenInterrupted(*running);
  };

  ComputeDriver driver(model, notifier, events);
  running = &driver;
  driver.SetProjectName(project.stem().string());
  if (!output_store_.empty()) driver.SetOutputRKVFile(std::filesystem::absolute(output_store_).string());
  {
    const InterruptGuard guard;
    while (driver.Step()) CancelWhenInterrupted(driver);
  }
  display.Finish();
  return ReportComputeOutcome(driver, options_, notifier);
}

}  // namespace quor::cli
