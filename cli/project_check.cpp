/*
 * Runs the regime checks first because their facts feed the relationship checks: whether each
 * regime has a stage, and the water years it covers. Settings are checked last. Every check
 * appends to one findings list, and PrintFindings writes that list one line per finding.
 */
#include "cli/project_check.h"

#include "cli/regime_check.h"
#include "cli/relationship_check.h"
#include "engine/model/model_data.h"

namespace quor::cli {

Findings CheckProject(ModelData& model, TextReading reading) {
  Findings findings;
  const std::vector<RegimeFacts> regimes = CheckRegimes(model, reading, findings);
  CheckRelationships(model, regimes, findings);
  CheckSettings(model, findings);
  return findings;
}

void PrintFindings(std::ostream& out, const std::filesystem::path& project, const Findings& findings,
                   const std::string& level) {
  for (const Finding& finding : findings) {
    out << project.filename().string() << ": " << level << ": " << finding.subject << ": " << finding.message << "\n";
  }
}

}  // namespace quor::cli
