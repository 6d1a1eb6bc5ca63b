/*
 * Registers the check subcommand with its required, existing project file; when chosen, Run reads
 * the project, resolves its record files from the project's folder, runs the project checks and
 * prints every finding as a warning. Any finding makes the exit status 1.
 */
#include "cli/check_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "cli/project_check.h"
#include "editor/render/record_files.h"
#include "engine/model/model_data.h"

namespace quor::cli {

CheckCommand::CheckCommand(CLI::App& app) {
  check_ = app.add_subcommand("check", "Check a project and its series without computing");
  check_->add_option("project", project_, "Project file (.quor)")->required()->check(CLI::ExistingFile);
}

bool CheckCommand::Chosen() const { return check_->parsed(); }

int CheckCommand::Run() const {
  const std::filesystem::path project = std::filesystem::absolute(project_);
  ModelData model;
  model.ReadFrom(project);
  render::ResolveRecordFiles(model, project.parent_path());
  const Findings findings = CheckProject(model);
  PrintFindings(std::cout, project, findings, "warning");
  if (findings.empty()) {
    std::cout << project.filename().string() << ": no problems found\n";
    return 0;
  }
  std::cout << findings.size() << (findings.size() == 1 ? " problem" : " problems") << " found\n";
  return 1;
}

}  // namespace quor::cli
