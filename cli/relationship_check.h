// The relationship and settings part of the project check: codes out of range, relationships the
// compute skips or that fail on every regime, and queries that need what a regime does not have.
#pragma once

#include <vector>

#include "cli/project_check.h"
#include "cli/regime_check.h"

namespace quor::cli {

void CheckRelationships(const ModelData& model, const std::vector<RegimeFacts>& regimes, Findings& findings);

void CheckSettings(const ModelData& model, Findings& findings);

}  // namespace quor::cli
