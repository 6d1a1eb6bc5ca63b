// "quor-cli check": reads a project and its series without computing and says what looks wrong.
#pragma once

#include <string>

#include "cli/cli_app_declaration.h"

namespace quor::cli {

class CheckCommand {
 public:
  explicit CheckCommand(CLI::App& app);

  bool Chosen() const;
  // The file the command works on, named in reports of failures that are not the engine's.
  std::string Subject() const { return project_; }

  // Prints the findings; the exit status is 0 when there are none, 1 otherwise.
  int Run() const;

 private:
  CLI::App* check_ = nullptr;
  std::string project_;
};

}  // namespace quor::cli
