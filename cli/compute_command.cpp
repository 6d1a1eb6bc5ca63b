#include "cli/compute_command.h"

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>

#include "cli/progress_display.h"
#include "cli/record_files.h"
#include "cli/results_summary.h"
#include "cli/stderr_notifier.h"
#include "cli/xslt_renderer.h"
#include "editor/compute/compute_driver.h"
#include "engine/core/data_directory.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"

namespace quor::cli {

namespace {

constexpr int kCancelledStatus = 130;

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int /*signal*/) { interrupted = 1; }

// Ctrl-C asks the compute to stop instead of killing the program, so that it unloads cleanly.
class InterruptGuard {
 public:
  InterruptGuard() {
    interrupted = 0;
    previous_ = std::signal(SIGINT, OnInterrupt);
  }
  ~InterruptGuard() { std::signal(SIGINT, previous_); }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  void (*previous_)(int) = SIG_DFL;
};

void CancelWhenInterrupted(ComputeDriver& driver) {
  if (interrupted != 0 && driver.State() != ComputeDriver::kCancelState) {
    interrupted = 0;
    driver.CancelByUser();
  }
}

std::filesystem::path WorkingFolderOf(const std::filesystem::path& project, const std::string& chosen) {
  const std::filesystem::path folder = chosen.empty() ? project.parent_path() : std::filesystem::path(chosen);
  std::filesystem::create_directories(folder);
  return std::filesystem::absolute(folder).lexically_normal();
}

void RenderBoth(const ComputeDriver& driver, bool quiet) {
  for (const std::string& document : {driver.LastOutputXMLFilename(), driver.LastSummaryDataXMLFilename()}) {
    const std::filesystem::path html = DefaultHtmlPath(document);
    RenderToFile(document, html, DataDirectory());
    if (!quiet) std::cout << "Wrote " << html.string() << "\n";
  }
}

void PrintSummary(const std::string& results_file) {
  pugi::xml_document results;
  results.load_file(results_file.c_str(), kProjectParseOptions);
  std::cout << "\n" << ResultsSummaryTable(results);
}

}  // namespace

ComputeCommand::ComputeCommand(CLI::App& app) {
  compute_ = app.add_subcommand("compute", "Compute a project: quoroutput.xml and quordatasummary.xml");
  compute_->add_option("project", project_, "Project file (.quor)")->required()->check(CLI::ExistingFile);
  compute_->add_option("--working-folder", working_folder_,
                       "Folder of the result documents and arrays (default: the project file's folder)");
  compute_->add_option("--output-store", output_store_, "RKV file that also receives the series and arrays");
  compute_->add_flag("--render", render_, "Also write the HTML of both result documents");
  compute_->add_flag("--summary", summary_, "Print a table of relationship x regime results");
  compute_->add_flag("-q,--quiet", quiet_, "No progress and no list of the files written");
  compute_->add_flag("--strict", strict_, "Abort at a store that cannot be written instead of retrying, then ignoring");
}

bool ComputeCommand::Chosen() const { return compute_->parsed(); }

int ComputeCommand::Run() const {
  const std::filesystem::path project = std::filesystem::absolute(project_);
  ModelData model;
  model.ReadFrom(project);
  ResolveRecordFiles(model, project.parent_path());
  model.SetWorkingFolder(WorkingFolderOf(project, working_folder_).string());

  StderrNotifier notifier(std::cerr, strict_);
  ProgressDisplay display(std::cerr, ::isatty(STDERR_FILENO) == 1, quiet_);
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
  bool cancelled = false;
  {
    const InterruptGuard guard;
    while (driver.Step()) {
      CancelWhenInterrupted(driver);
      cancelled = cancelled || driver.State() >= ComputeDriver::kCancelState;
    }
  }
  display.Finish();

  if (cancelled) {
    std::cerr << "quor-cli: compute cancelled\n";
    return kCancelledStatus;
  }
  if (!driver.AllOK()) {
    std::cerr << "quor-cli: " << driver.ErrorMessage() << "\n";
    return 1;
  }
  if (!quiet_) {
    std::cout << "Wrote " << driver.LastOutputXMLFilename() << "\n"
              << "Wrote " << driver.LastSummaryDataXMLFilename() << "\n";
  }
  if (render_) RenderBoth(driver, quiet_);
  if (summary_) PrintSummary(driver.LastOutputXMLFilename());
  return 0;
}

}  // namespace quor::cli
