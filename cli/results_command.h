// "quor-cli results": the results table of a quoroutput.xml as CSV or JSON.
#pragma once

#include <string>

#include "cli/cli_app_declaration.h"

namespace quor::cli {

class ResultsCommand {
 public:
  explicit ResultsCommand(CLI::App& app);

  bool Chosen() const;
  // The file the command works on, named in reports of failures that are not the engine's.
  std::string Subject() const { return file_; }

  int Run() const;

 private:
  CLI::App* results_ = nullptr;
  std::string file_;
  std::string format_ = "csv";
  std::string output_;
};

}  // namespace quor::cli
