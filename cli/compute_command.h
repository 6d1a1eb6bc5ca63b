// "quor-cli compute": computes a project to its result documents without the editor.
#pragma once

#include <string>

#include "cli/cli_app_declaration.h"
#include "cli/compute_outcome.h"

namespace quor::cli {

class ComputeCommand {
 public:
  explicit ComputeCommand(CLI::App& app);

  // True when the compute subcommand was given on the command line.
  bool Chosen() const;
  // The file the command works on, named in reports of failures that are not the engine's.
  std::string Subject() const { return project_; }

  // Computes the project; the exit status (0 when every step went well, 130 after Ctrl-C).
  int Run() const;

 private:
  CLI::App* compute_ = nullptr;
  std::string project_;
  std::string output_store_;
  ComputeOptions options_;
};

}  // namespace quor::cli
