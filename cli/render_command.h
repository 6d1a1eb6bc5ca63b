// "quor-cli render": turns a result, report or arrays document into HTML through its own stylesheet.
#pragma once

#include <string>

#include "cli/cli_app_declaration.h"

namespace quor::cli {

class RenderCommand {
 public:
  explicit RenderCommand(CLI::App& app);

  // True when the render subcommand was given on the command line.
  bool Chosen() const;
  // The file the command works on, named in reports of failures that are not the engine's.
  std::string Subject() const { return file_; }

  // Renders the document; the exit status.
  int Run() const;

 private:
  CLI::App* render_ = nullptr;
  std::string file_;
  std::string output_;
};

}  // namespace quor::cli
