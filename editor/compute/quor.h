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

class Criterion;
class ModelData;
class ProjComboRel;

// The events a host receives; any may be left empty.
struct QuorEvents {
  // Flash is always false.
  std::function<void(const std::string& message, bool flash)> StatusMessage;
  // Percent complete.
  std::function<void(float percent)> ComputeStatus;
  std::function<void()> ComputeComplete;
};

class Quor {
 public:
  void SetEvents(QuorEvents events) { events_ = std::move(events); }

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

  // --- Plan computes
  // When set, the editor shows the results after a compute.
  bool DisplayOutput() const { return display_output_; }
  // The store the compute also copies its input series into; "" for none.
  const std::string& ComputeOutputStore() const { return compute_output_store_; }

 private:
  void RaiseStatusMessage(const std::string& message) const;
  // Raises "Error: No project loaded." and answers false when there is no project.
  bool HasProject() const;

  QuorEvents events_;
  std::shared_ptr<quor::ModelData> project_;
  std::string project_pathname_;
  std::shared_ptr<quor::Criterion> current_criterion_;
  std::shared_ptr<ProjComboRel> current_combo_rel_;
  bool display_output_ = false;
  std::string compute_output_store_;
};

}  // namespace quor
