/*
 * Serves the commands that run a compute: adds their common options, points the project's record
 * files and working folder at this machine, refuses a project with no active, valid flow regime,
 * and turns the driver's end state into messages and an exit status. After a successful compute it
 * can also render the result and Arrays documents to HTML and print a results table.
 */
#include "cli/compute_outcome.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

#include "cli/cli_error.h"
#include "cli/results_summary.h"
#include "cli/stderr_notifier.h"
#include "editor/compute/compute_driver.h"
#include "editor/render/record_files.h"
#include "editor/render/xslt_renderer.h"
#include "engine/core/data_directory.h"
#include "engine/core/error.h"
#include "engine/core/file_checks.h"
#include "engine/model/flow_regime_record.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"

namespace quor::cli {

namespace {

// The status of a shell command ended by Ctrl-C.
constexpr int kCancelledStatus = 130;

// The result documents, then the computation arrays documents beside them.
std::vector<std::filesystem::path> DocumentsToRender(const ComputeDriver& compute) {
  // Arrays documents sit in an Arrays folder beside the result document; when that folder is
  // missing, the error code is set and no entries follow, so only the two result documents are
  // rendered.
  std::vector<std::filesystem::path> documents{compute.LastOutputXMLFilename(), compute.LastSummaryDataXMLFilename()};
  const std::filesystem::path arrays = documents.front().parent_path() / "Arrays";
  std::error_code error;
  std::vector<std::filesystem::path> arrays_documents;
  for (const auto& entry : std::filesystem::directory_iterator(arrays, error)) {
    if (entry.path().extension() == ".xml") arrays_documents.push_back(entry.path());
  }
  // Sorted by path so the files are rendered and listed in a stable order, whatever order the
  // directory gives.
  std::sort(arrays_documents.begin(), arrays_documents.end());
  documents.insert(documents.end(), arrays_documents.begin(), arrays_documents.end());
  return documents;
}

void RenderAll(const ComputeDriver& compute, bool quiet) {
  for (const std::filesystem::path& document : DocumentsToRender(compute)) {
    const std::filesystem::path html = render::DefaultHtmlPath(document);
    render::RenderToFile(document, html, DataDirectory());
    if (!quiet) std::cout << "Wrote " << html.string() << "\n";
  }
}

void PrintSummary(const std::string& results_file) {
  pugi::xml_document results;
  results.load_file(results_file.c_str(), kProjectParseOptions);
  std::cout << "\n" << ResultsSummaryTable(results);
}

}  // namespace

void AddComputeOptions(CLI::App& command, ComputeOptions& options) {
  command.add_option("--working-folder", options.working_folder,
                     "Folder of the result documents and arrays (default: the project file's folder)");
  command.add_flag("--render", options.render, "Also write the HTML of the result and computation arrays documents");
  command.add_flag("--summary", options.summary, "Print a table of relationship x regime results");
  command.add_flag("-q,--quiet", options.quiet, "No progress and no list of the files written");
  command.add_flag("--strict", options.strict,
                   "Abort at a store that cannot be written instead of retrying, then ignoring; stop at the project "
                   "check's warnings");
}

void FitProjectToThisMachine(ModelData& model, const std::filesystem::path& project_file,
                             const ComputeOptions& options) {
  const std::filesystem::path project_folder = project_file.parent_path();
  render::ResolveRecordFiles(model, project_folder);
  // An empty --working-folder means the project's folder; a relative one is taken from the current
  // directory when made absolute.
  const std::filesystem::path folder =
      options.working_folder.empty() ? project_folder : std::filesystem::path(options.working_folder);
  CreateFolders(folder);
  model.SetWorkingFolder(std::filesystem::absolute(folder).lexically_normal().string());
}

void RequireFlowRegime(ModelData& model, const std::filesystem::path& project_file) {
  const std::int32_t count = model.TimeSeriesRecordFileCount();
  // Record indexes run from 1 to the count inclusive; the first active and valid record is enough
  // to go on.
  for (std::int32_t i = 1; i <= count; ++i) {
    const FlowRegimeRecord& record = model.QZData(static_cast<std::int16_t>(i));
    if (record.Active() && record.Valid()) return;
  }
  // Reached only when every record is inactive or invalid, including when there are none.
  Raise(CliErrorId::NoFlowRegimeToCompute, project_file.string());
}

void ShowProjectWarnings(const ModelData& model, Notifier& notifier) {
  for (const std::string& warning : model.ReadWarnings()) notifier.Show(NoticeLevel::kWarning, warning, "Warning");
}

int ReportComputeOutcome(const ComputeDriver& compute, const ComputeOptions& options, const StderrNotifier& notifier) {
  // The order decides the status: a cancel gives 130 even if the driver also failed, and a failure
  // is reported before any --strict store aborts.
  if (compute.CancelAsked()) {
    std::cerr << "quor-cli: compute cancelled\n";
    return kCancelledStatus;
  }
  if (!compute.AllOK()) {
    std::cerr << "quor-cli: " << compute.ErrorMessage() << "\n";
    return 1;
  }
  // Under --strict the result documents exist, yet the command still fails and nothing is rendered
  // or summarized.
  if (notifier.Aborted() > 0) {
    std::cerr << "quor-cli: --strict: " << notifier.Aborted()
              << " store write(s) could not be done (see above); the result documents were written\n";
    return 1;
  }
  if (!options.quiet) {
    std::cout << "Wrote " << compute.LastOutputXMLFilename() << "\n"
              << "Wrote " << compute.LastSummaryDataXMLFilename() << "\n";
  }
  // Rendering comes after the success messages and happens only when every check above passed.
  if (options.render) RenderAll(compute, options.quiet);
  if (options.summary) PrintSummary(compute.LastOutputXMLFilename());
  return 0;
}

}  // namespace quor::cli
