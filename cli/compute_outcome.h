// What the command line does around a compute, for every command that runs one: the options they
// share, where the documents go and how the compute's end is reported.
#pragma once

#include <filesystem>
#include <string>

#include "cli/cli_app_declaration.h"

namespace quor {
class ComputeDriver;
class ModelData;
class Notifier;
}  // namespace quor

namespace quor::cli {

class StderrNotifier;

struct ComputeOptions {
  std::string working_folder;  // "" for the project's folder
  bool render = false;         // also write the HTML of the result and computation arrays documents
  bool summary = false;        // print the relationship x regime table
  bool quiet = false;          // no progress and no list of the files written
  bool strict = false;         // abort at a store that cannot be written
};

// Adds --working-folder, --render, --summary, --quiet and --strict to `command`.
void AddComputeOptions(CLI::App& command, ComputeOptions& options);

// Makes a project read from `project_file` fit this machine: record files found from the project's
// folder, and the working folder chosen in `options` or the project's folder (created when missing).
void FitProjectToThisMachine(ModelData& model, const std::filesystem::path& project_file,
                             const ComputeOptions& options);

// Reports how `compute` ended and answers the exit status: 0 when every step went well, 1 when it
// failed, 130 when it was cancelled.
// With --strict a store that could not be written (`notifier` answered Abort) fails the command too.
int ReportComputeOutcome(const ComputeDriver& compute, const ComputeOptions& options, const StderrNotifier& notifier);

// Raises when no flow regime of the project would be computed: the compute would replace the last
// result documents with empty ones and call it a success.
void RequireFlowRegime(ModelData& model, const std::filesystem::path& project_file);

// Tells the user, as warnings, what the project reader passed over in the project file.
void ShowProjectWarnings(const ModelData& model, Notifier& notifier);

}  // namespace quor::cli
