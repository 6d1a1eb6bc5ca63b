// "quor-cli rkv ...": users' own tools to get series into and out of RKV files.
#pragma once

#include <string>

#include "cli/cli_app_declaration.h"

namespace quor::cli {

class RkvCommands {
 public:
  explicit RkvCommands(CLI::App& app);

  // True when one of the rkv subcommands was given on the command line.
  bool Chosen() const;
  // The file the command works on, named in reports of failures that are not the engine's.
  std::string Subject() const { return file_; }

  // Runs the chosen subcommand; the exit status.
  int Run() const;

 private:
  int Catalog() const;
  int Import() const;
  int Export() const;
  int Delete() const;
  int Squeeze() const;
  int Check() const;

  CLI::App* rkv_ = nullptr;
  CLI::App* catalog_ = nullptr;
  CLI::App* import_ = nullptr;
  CLI::App* export_ = nullptr;
  CLI::App* delete_ = nullptr;
  CLI::App* squeeze_ = nullptr;
  CLI::App* check_ = nullptr;

  std::string file_;
  std::string path_;
  std::string input_;
  std::string units_;
  std::string type_ = "PER-AVER";
  std::string column_;
  std::string from_;
  std::string to_;
  std::string output_;
  bool long_listing_ = false;
};

}  // namespace quor::cli
