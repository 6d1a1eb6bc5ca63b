/*
 * Registers the "results" subcommand and, when it runs, loads the results document, turns it into
 * rows and writes them as CSV or JSON, either to standard output or to a file.
 */
#include "cli/results_command.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include <pugixml.hpp>

#include "cli/results_export.h"
#include "engine/core/error.h"
#include "engine/core/file_writer.h"

namespace quor::cli {

ResultsCommand::ResultsCommand(CLI::App& app) {
  results_ = app.add_subcommand("results", "Write the results table of quoroutput.xml as CSV or JSON");
  results_->add_option("file", file_, "Results document (quoroutput.xml)")->required()->check(CLI::ExistingFile);
  results_->add_option("--format", format_, "csv (default) or json")->check(CLI::IsMember({"csv", "json"}));
  results_->add_option("-o,--output", output_, "File to write (default: standard output)");
}

bool ResultsCommand::Chosen() const { return results_->parsed(); }

int ResultsCommand::Run() const {
  pugi::xml_document results;
  const pugi::xml_parse_result parsed = results.load_file(file_.c_str());
  // A file that parses but lacks output/finalresults is rejected as well; the parser's own
  // description is added only when parsing itself failed.
  if (!parsed || !results.child("output").child("finalresults")) {
    std::cerr << "quor-cli: " << file_ << " is not a Quor results document (root output/finalresults)"
              << (parsed ? "" : std::string(": ") + parsed.description()) << "\n";
    return 1;
  }
  // The whole text is built in memory first, so the output file is handed all of it in one call.
  std::ostringstream text;
  if (format_ == "json") {
    WriteResultsJson(text, ResultRows(results));
  } else {
    WriteResultsCsv(text, ResultRows(results));
  }
  if (output_.empty()) {
    std::cout << text.str();
  } else {
    DiskFileWriter writer;
    ReplaceFile(output_, text.str(), writer);
  }
  return 0;
}

}  // namespace quor::cli
