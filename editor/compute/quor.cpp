/*
 * Holds the current project for a host and starts its computes. openProject reads a document, lets
 * the front end adjust it, and then makes it current. The plan methods reopen the project, rewrite
 * its flow regime records through FillRegime and call Compute. Compute builds a ComputeDriver over
 * a shared pointer to the current document, wiring in the host's events and the front end's
 * callbacks, and leaves the stepping to the front end's timer through StepCompute.
 * compute_project_ keeps the computed document alive even if project_ changes, so a host opening
 * another project meanwhile does not free what the compute works on.
 */
#include "editor/compute/quor.h"

#include <filesystem>

#include "editor/compute/compute_driver.h"
#include "engine/core/error.h"
#include "engine/core/text_case.h"
#include "engine/core/version.h"
#include "engine/model/model_data.h"
#include "engine/store/store_files.h"

namespace quor {

namespace {

// Raised as a status message, not thrown, by the entry points that need a project.
constexpr const char* kNoProject = "Error: No project loaded.";
constexpr const char* kComputeRunning = "Error: A compute is already running.";
// Compared ignoring case in GetProjectName, so both "Basin.quor" and "Basin.QUOR" give "Basin".
constexpr std::string_view kProjectExtension = ".quor";

// Uses std::filesystem's operator/, so an absolute `file` replaces `folder` instead of being
// joined to it.
std::string JoinFolderAndFile(const std::string& folder, const std::string& file) {
  return (std::filesystem::path(folder) / file).string();
}

}  // namespace

Quor::Quor(Notifier& notifier) : notifier_(notifier) {}

Quor::~Quor() = default;

void Quor::RaiseStatusMessage(const std::string& message) const {
  if (events_.StatusMessage) events_.StatusMessage(message, false);
}

// Reports the missing project as well as answering, so callers only need to return on false.
bool Quor::HasProject() const {
  if (project_) return true;
  RaiseStatusMessage(kNoProject);
  return false;
}

// --- The project holder

void Quor::SetProject(std::shared_ptr<quor::ModelData> project, std::string pathname) {
  project_ = std::move(project);
  project_pathname_ = std::move(pathname);
  // The criterion and combo relationship are cleared so that none from the previous document stays
  // current.
  current_criterion_.reset();
  current_combo_rel_.reset();
}

std::string Quor::GetProjectName() const {
  std::string name = std::filesystem::path(project_pathname_).filename().string();
  // For example, "C:/runs/Basin.quor" gives "Basin", while "Basin.txt" is returned unchanged.
  if (EndsWithIgnoringCase(name, kProjectExtension)) name.resize(name.size() - kProjectExtension.size());
  return name;
}

void Quor::openProject(const std::string& pathname) {
  RaiseStatusMessage("Opening project");
  auto project = std::make_shared<quor::ModelData>();
  // A read that throws leaves the previous project current, because SetProject comes only after
  // the read and the front end's adjustment.
  project->ReadFrom(pathname);
  if (front_end_.ProjectOpened) front_end_.ProjectOpened(*project, pathname);
  SetProject(std::move(project), pathname);
  RaiseStatusMessage("Project opened");
}

void Quor::createProject(const std::string& pathname) { SetProject(std::make_shared<quor::ModelData>(), pathname); }

void Quor::SaveProject() {
  if (!HasProject()) return;
  project_->WriteTo(project_pathname_);
  RaiseStatusMessage("Project saved");
}

std::string Quor::QuorVersion() const { return quor::QuorVersion(); }

// --- Computes

bool Quor::ComputeRunning() const { return compute_window_ && !compute_window_->Unloaded(); }

void Quor::Compute(bool hide) {
  if (!HasProject()) return;
  // A host may ask again from one of the compute's own events; the running compute must not be
  // destroyed under itself.
  if (ComputeRunning()) {
    RaiseStatusMessage(kComputeRunning);
    return;
  }
  ComputeEvents events;
  // The host's events pass through unchanged, and ComputeComplete becomes the driver's completion
  // event.
  events.StatusMessage = events_.StatusMessage;
  events.ComputeStatus = events_.ComputeStatus;
  events.YoImDone = events_.ComputeComplete;
  events.LetEventsRun = front_end_.LetEventsRun;
  if (!hide && front_end_.ComputeWindowChanged) {
    // Captures this rather than the driver, because the driver is created below; the callback
    // reads compute_window_ each time it runs.
    events.DisplayChanged = [this] { front_end_.ComputeWindowChanged(*compute_window_); };
  }
  // The previous compute goes before the document it refers to.
  compute_window_.reset();
  // Shares ownership, so the document outlives a later change of project_ while the compute still
  // refers to it.
  compute_project_ = project_;
  compute_window_ = std::make_unique<ComputeDriver>(*compute_project_, notifier_, std::move(events));
  compute_window_->SetProjectName(GetProjectName());
  compute_window_->SetOutputRKVFile(compute_output_store_);
  if (front_end_.ComputeStarted) front_end_.ComputeStarted();
}

// Answers false when no compute was ever started and once the driver's Step answers false.
bool Quor::StepCompute() { return compute_window_ && compute_window_->Step(); }

void Quor::cancelCompute() {
  if (!HasProject()) return;
  RaiseStatusMessage("Canceling Compute");
  // With no compute running, only the status message is raised.
  if (ComputeRunning()) compute_window_->Cancel();
}

void Quor::Compute_NimboPlan_Historical(const std::string& folder, const std::string& file, bool display_output,
                                        bool hide_compute) {
  openProject(JoinFolderAndFile(folder, file));
  display_output_ = display_output;
  Compute(hide_compute);
}

void Quor::OpenPlanProject(const PlanProject& plan) {
  // The loop that follows deletes records until the project holds at most one time series record
  // file, which FillRegime then overwrites.
  openProject(JoinFolderAndFile(plan.folder, plan.file));
  while (project_->TimeSeriesRecordFileCount() >= 2) project_->TimeSeriesDelete(1);
}

void Quor::Compute_NimboPlan(const PlanProject& plan, const HostRegime& regime, const std::string& output) {
  OpenPlanProject(plan);
  const std::string& input = regime.record_file;
  // Record 1, marked as the reference and active; separate starts false and is worked out on the
  // next line.
  RegimeFill fill{1, plan.start, plan.end_text, regime, output, false, true, true};
  // Copies go to the output store only when it names another file; for example, input "a.rkv" with
  // output "b.rkv" converts the series inside a.rkv and copies them into b.rkv.
  fill.separate = output != input && !input.empty();
  FillRegime(*project_, fill);
  // With no output and an RKV input, the compute writes into the input itself; a text input with
  // no output leaves the output store empty.
  compute_output_store_ = output.empty() && IsStoreFileName(input) ? input : output;
  display_output_ = true;
  Compute(plan.hide_compute);
}

void Quor::displayOutput_NIMBOPLAN(const PlanProject& plan, const std::vector<HostRegime>& regimes) {
  // Without a regime the project's own leftover record would be computed as if it were the host's.
  if (regimes.empty()) Raise(ErrorId::PlanNoRegimes);
  OpenPlanProject(plan);
  for (std::size_t row = 0; row < regimes.size(); ++row) {
    // Only the first row is the reference, and records count from 1, so row 0 fills record 1.
    const bool reference = row == 0;
    const RegimeFill fill{
        static_cast<std::int16_t>(row + 1), plan.start, plan.end_text, regimes[row], "", false, reference, true};
    // With output "" and separate false, each regime's series are converted only inside its own
    // record file.
    FillRegime(*project_, fill);
  }
  // A multi-regime compute has no output store, even if an earlier plan compute set one.
  compute_output_store_.clear();
  display_output_ = true;
  Compute(plan.hide_compute);
}

}  // namespace quor
