// quor-cli: computes Quor projects and manages RKV stores without the editor.
#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/core/version.h"

int main(int argc, char** argv) {
  CLI::App app{"Quor command-line tool: ecological flow analysis without the editor."};
  app.name("quor-cli");
  app.set_version_flag("--version", "quor-cli " + quor::QuorVersion());
  app.require_subcommand(0);
  CLI11_PARSE(app, argc, argv);
  std::cout << app.help();
  return 0;
}
