// "quor-cli plan": the plan computes a host application runs, from a script or another program.
#pragma once

#include <filesystem>
#include <string>

#include "cli/cli_app_declaration.h"
#include "cli/compute_outcome.h"

namespace quor::cli {

class PlanCommand {
 public:
  explicit PlanCommand(CLI::App& app);

  // True when the plan subcommand was given on the command line.
  bool Chosen() const;
  // The file the command works on, named in reports of failures that are not the engine's.
  std::string Subject() const { return (std::filesystem::path(project_folder_) / project_file_).string(); }

  // Runs the plan compute; the exit status (0 when every step went well, 130 after Ctrl-C).
  int Run() const;

 private:
  // Refuses option sets that name no single kind of plan.
  void CheckChoice() const;

  CLI::App* plan_ = nullptr;
  std::string project_folder_;
  std::string project_file_;
  std::string start_;
  std::string end_;
  std::string regime_;
  std::string input_;
  std::string output_;
  std::string flow_path_;
  std::string stage_path_;
  std::string regimes_file_;
  bool hide_compute_ = false;
  ComputeOptions options_;
};

}  // namespace quor::cli
