// What `quor-cli check` and `quor-cli compute` say about a project before computing it: setups that
// compute without a word but are almost surely mistakes, each with the element or file concerned
// and how to mend it.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quor {
class ModelData;
}

namespace quor::cli {

struct Finding {
  std::string subject;  // the element or file concerned, e.g. FileLocations "Reservoir"
  std::string message;  // what is wrong and how to mend it
};

using Findings = std::vector<Finding>;

// How much of a text record file the check reads: all of it, so that a line the compute could not read
// is found too, or only its first and last line (the span), where the compute reads it next anyway.
enum class TextReading { kWhole, kEnds };

// Reads the project's series (not computing anything) and checks the flow regimes, the relationships
// and the settings. The record files must already be resolved to this machine.
Findings CheckProject(ModelData& model, TextReading reading = TextReading::kWhole);

// One line per finding: "PROJECT: LEVEL: SUBJECT: MESSAGE".
void PrintFindings(std::ostream& out, const std::filesystem::path& project, const Findings& findings,
                   const std::string& level);

}  // namespace quor::cli
