// The relationships a flow study usually begins with, added by "quor-cli new --relationships standard".
#pragma once

namespace quor {
class ModelData;
}

namespace quor::cli {

// Appends spring pulse, summer low flow, 7-day low flow at 90 %, floodplain inundation duration and
// mean annual flow, each with a description that says in words what it computes.
void AddStandardRelationships(ModelData& model);

}  // namespace quor::cli
