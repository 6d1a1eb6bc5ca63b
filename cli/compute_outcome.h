// What the command line does around a compute: where its documents go and how its end is reported.
#pragma once

#include <filesystem>
#include <string>

namespace quor {
class ComputeDriver;
}

namespace quor::cli {

// The folder of the result documents and arrays: `chosen`, or the project's folder; created when missing.
std::filesystem::path WorkingFolderOf(const std::filesystem::path& project, const std::string& chosen);

struct OutcomeOptions {
  bool render = false;   // also write the HTML of both result documents
  bool summary = false;  // print the relationship x regime table
  bool quiet = false;    // no list of the files written
};

// Reports how `compute` ended and answers the exit status: 0 when every step went well, 1 when it
// failed, 130 when it was cancelled.
int ReportComputeOutcome(const ComputeDriver& compute, const OutcomeOptions& options);

}  // namespace quor::cli
