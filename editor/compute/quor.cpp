#include "editor/compute/quor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/version.h"
#include "engine/model/model_data.h"

namespace quor {

namespace {

constexpr const char* kNoProject = "Error: No project loaded.";
constexpr std::string_view kProjectExtension = ".quor";

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         std::ranges::equal(text.substr(text.size() - tail.size()), tail,
                            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

void Quor::RaiseStatusMessage(const std::string& message) const {
  if (events_.StatusMessage) events_.StatusMessage(message, false);
}

bool Quor::HasProject() const {
  if (project_) return true;
  RaiseStatusMessage(kNoProject);
  return false;
}

// --- The project holder

void Quor::SetProject(std::shared_ptr<quor::ModelData> project, std::string pathname) {
  project_ = std::move(project);
  project_pathname_ = std::move(pathname);
  current_criterion_.reset();
  current_combo_rel_.reset();
}

std::string Quor::GetProjectName() const {
  std::string name = std::filesystem::path(project_pathname_).filename().string();
  if (EndsWithIgnoringCase(name, kProjectExtension)) name.resize(name.size() - kProjectExtension.size());
  return name;
}

void Quor::openProject(const std::string& pathname) {
  RaiseStatusMessage("Opening project");
  auto project = std::make_shared<quor::ModelData>();
  project->ReadFrom(pathname);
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

}  // namespace quor
