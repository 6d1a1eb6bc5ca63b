// The automation class: the holder of the current project, and plan computes for a host application.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/compute/regime_fill.h"
#include "engine/core/dates.h"

namespace quor {

class ComputeDriver;
class Criterion;
class ModelData;
class Notifier;
class ProjComboRel;

// The events a host receives; any may be left empty.
struct QuorEvents {
  // Flash is always false.
  std::function<void(const std::string& message, bool flash)> StatusMessage;
  // Percent complete.
  std::function<void(float percent)> ComputeStatus;
  std::function<void()> ComputeComplete;
};

// How the program around the object takes part; any may be left empty.
struct QuorFrontEnd {
  // Applied to every project the object opens, before it becomes current: the command line makes its
  // record files and working folder fit the machine it runs on.
  std::function<void(ModelData& project, const std::string& pathname)> ProjectOpened;
  // A compute that is not hidden shows its progress: its activity line or progress value changed.
  std::function<void(const ComputeDriver& compute)> ComputeWindowChanged;
  // Lets the front end's pending events run during a compute; a cancelCompute there stops it.
  std::function<void()> LetEventsRun;
  // A compute has started: the front end's timer calls StepCompute once per tick until it answers
  // false (the editor's QTimer; the command line steps in its own loop).
  std::function<void()> ComputeStarted;
};

// The project, period and compute choice of a plan compute.
struct PlanProject {
  std::string folder;
  std::string file;
  SerialDate start = 0;
  std::string end_text;
  bool hide_compute = false;
};

class Quor {
 public:
  // `notifier` answers the store questions of a compute and must outlive the object.
  explicit Quor(Notifier& notifier);
  ~Quor();
  Quor(const Quor&) = delete;
  Quor& operator=(const Quor&) = delete;

  void SetEvents(QuorEvents events) { events_ = std::move(events); }
  void SetFrontEnd(QuorFrontEnd front_end) { front_end_ = std::move(front_end); }

  // --- The project holder
  // The current document, none before a project is opened or created.
  const std::shared_ptr<quor::ModelData>& Project() const { return project_; }
  // Makes `project` current with its pathname; clears the current relationship and combo relationship.
  void SetProject(std::shared_ptr<quor::ModelData> project, std::string pathname);
  const std::string& ProjectPathname() const { return project_pathname_; }
  // The file name of the project pathname without ".quor".
  std::string GetProjectName() const;
  const std::shared_ptr<quor::Criterion>& CurrentCriterion() const { return current_criterion_; }
  void SetCurrentCriterion(std::shared_ptr<quor::Criterion> criterion) { current_criterion_ = std::move(criterion); }
  const std::shared_ptr<ProjComboRel>& CurrentComboRel() const { return current_combo_rel_; }
  void SetCurrentComboRel(std::shared_ptr<ProjComboRel> combo) { current_combo_rel_ = std::move(combo); }

  void openProject(const std::string& pathname);
  void createProject(const std::string& pathname);
  void SaveProject();
  std::string QuorVersion() const;

  // --- Computes
  // Starts the compute of the current project and returns; the front end's timer steps it to its end
  // (StepCompute). `hide` keeps its progress from being shown. ComputeComplete is raised by the step
  // that has written the result documents.
  void Compute(bool hide = false);
  // One bounded step of the running compute; false once there is no running compute.
  bool StepCompute();
  // Stops the running compute at the end of its current step.
  void cancelCompute();
  // The project as it is stored, with its own flow regimes.
  void Compute_NimboPlan_Historical(const std::string& folder, const std::string& file, bool display_output = false,
                                    bool hide_compute = false);
  // The project on one flow regime of the host: its series in `regime.record_file` over the plan period,
  // the compute's output store `output` ("" computes into an RKV input itself).
  void Compute_NimboPlan(const PlanProject& plan, const HostRegime& regime, const std::string& output);
  // The project on several flow regimes of the host, the first of them the reference.
  void displayOutput_NIMBOPLAN(const PlanProject& plan, const std::vector<HostRegime>& regimes);

  // When set, the editor shows the results after a compute.
  bool DisplayOutput() const { return display_output_; }
  // The store the compute also copies its input series into; "" for none.
  const std::string& ComputeOutputStore() const { return compute_output_store_; }
  // The last compute, kept after it ended so that its result documents can be shown; none before.
  const ComputeDriver* ComputeWindow() const { return compute_window_.get(); }

 private:
  void RaiseStatusMessage(const std::string& message) const;
  // Raises "Error: No project loaded." and answers false when there is no project.
  bool HasProject() const;
  bool ComputeRunning() const;
  // Opens the plan's project with a single flow regime record left in it.
  void OpenPlanProject(const PlanProject& plan);

  Notifier& notifier_;
  QuorEvents events_;
  QuorFrontEnd front_end_;
  std::shared_ptr<quor::ModelData> project_;
  std::string project_pathname_;
  std::shared_ptr<quor::Criterion> current_criterion_;
  std::shared_ptr<ProjComboRel> current_combo_rel_;
  bool display_output_ = false;
  std::string compute_output_store_;
  // The document the compute works on stays alive while a host opens another one.
  std::shared_ptr<quor::ModelData> compute_project_;
  std::unique_ptr<ComputeDriver> compute_window_;
};

}  // namespace quor
