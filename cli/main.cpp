// quor-cli: computes Quor projects, renders their documents and manages RKV stores without the editor.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/check_command.h"
#include "cli/compute_command.h"
#include "cli/failure_report.h"
#include "cli/new_command.h"
#include "cli/plan_command.h"
#include "cli/render_command.h"
#include "cli/results_command.h"
#include "cli/rkv_commands.h"
#include "engine/core/heap_setup.h"
#include "engine/core/version.h"

int main(int argc, char** argv) {
  // The heap is set up before any command object is built.
  quor::SetUpHeapForCompute();
  CLI::App app{"Quor command-line tool: ecological flow analysis without the editor."};
  app.name("quor-cli");
  app.set_version_flag("--version", "quor-cli " + quor::QuorVersion());
  // At most one subcommand is allowed; with none, `run` prints the help.
  app.require_subcommand(0, 1);
  // Each command adds its subcommand and options to `app` in its constructor, so all of them must
  // exist before CLI11_PARSE.
  const quor::cli::ComputeCommand compute(app);
  const quor::cli::CheckCommand check(app);
  const quor::cli::NewCommand create(app);
  const quor::cli::PlanCommand plan(app);
  const quor::cli::RkvCommands rkv(app);
  const quor::cli::RenderCommand render(app);
  const quor::cli::ResultsCommand results(app);
  // CLI11_PARSE returns from main on a parse error, help or --version, so those never reach
  // RunReportingFailures.
  CLI11_PARSE(app, argc, argv);
  // require_subcommand(0, 1) makes at most one Chosen() true, so the order of these checks does
  // not change the result.
  const auto run = [&]() -> int {
    if (compute.Chosen()) return compute.Run();
    if (check.Chosen()) return check.Run();
    if (create.Chosen()) return create.Run();
    if (plan.Chosen()) return plan.Run();
    if (rkv.Chosen()) return rkv.Run();
    if (render.Chosen()) return render.Run();
    if (results.Chosen()) return results.Run();
    std::cout << app.help();
    return 0;
  };
  // The subject is computed before the command runs so that a failure can name the file. It is
  // empty when no subcommand was given.
  const std::string subject = compute.Chosen()   ? compute.Subject()
                              : check.Chosen()   ? check.Subject()
                              : create.Chosen()  ? create.Subject()
                              : plan.Chosen()    ? plan.Subject()
                              : rkv.Chosen()     ? rkv.Subject()
                              : render.Chosen()  ? render.Subject()
                              : results.Chosen() ? results.Subject()
                                                 : std::string{};
  return quor::cli::RunReportingFailures(run, subject, std::cerr);
}
