// "quor-cli new": a project from series files, ready to compute.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_app_declaration.h"

namespace quor::cli {

class NewCommand {
 public:
  explicit NewCommand(CLI::App& app);

  bool Chosen() const;
  // The file the command works on, named in reports of failures that are not the engine's.
  std::string Subject() const { return project_; }

  int Run() const;

 private:
  CLI::App* new_ = nullptr;
  std::string project_;
  std::string reference_;
  std::vector<std::string> alternatives_;
  std::string relationships_;
  bool use_si_ = false;
};

}  // namespace quor::cli
