#include "cli/compute_outcome.h"

#include <iostream>

#include <pugixml.hpp>

#include "cli/results_summary.h"
#include "cli/xslt_renderer.h"
#include "editor/compute/compute_driver.h"
#include "engine/core/data_directory.h"
#include "engine/model/xml_fields.h"

namespace quor::cli {

namespace {

// The status of a shell command ended by Ctrl-C.
constexpr int kCancelledStatus = 130;

void RenderBoth(const ComputeDriver& compute, bool quiet) {
  for (const std::string& document : {compute.LastOutputXMLFilename(), compute.LastSummaryDataXMLFilename()}) {
    const std::filesystem::path html = DefaultHtmlPath(document);
    RenderToFile(document, html, DataDirectory());
    if (!quiet) std::cout << "Wrote " << html.string() << "\n";
  }
}

void PrintSummary(const std::string& results_file) {
  pugi::xml_document results;
  results.load_file(results_file.c_str(), kProjectParseOptions);
  std::cout << "\n" << ResultsSummaryTable(results);
}

}  // namespace

std::filesystem::path WorkingFolderOf(const std::filesystem::path& project, const std::string& chosen) {
  const std::filesystem::path folder = chosen.empty() ? project.parent_path() : std::filesystem::path(chosen);
  std::filesystem::create_directories(folder);
  return std::filesystem::absolute(folder).lexically_normal();
}

int ReportComputeOutcome(const ComputeDriver& compute, const OutcomeOptions& options) {
  if (compute.CancelAsked()) {
    std::cerr << "quor-cli: compute cancelled\n";
    return kCancelledStatus;
  }
  if (!compute.AllOK()) {
    std::cerr << "quor-cli: " << compute.ErrorMessage() << "\n";
    return 1;
  }
  if (!options.quiet) {
    std::cout << "Wrote " << compute.LastOutputXMLFilename() << "\n"
              << "Wrote " << compute.LastSummaryDataXMLFilename() << "\n";
  }
  if (options.render) RenderBoth(compute, options.quiet);
  if (options.summary) PrintSummary(compute.LastOutputXMLFilename());
  return 0;
}

}  // namespace quor::cli
