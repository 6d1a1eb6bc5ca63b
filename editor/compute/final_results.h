// Turns the output element a compute has filled into its "finalresults" element.
#pragma once

#include <pugixml.hpp>

namespace quor {

class ModelData;

// Gathers the children of `output` ("datasetinfo" and the relationship shells, in evaluation order)
// under a results head, with the project's confidence-index descriptions, the shells grouped TS,
// then FQ, then FD; replaces them by that "finalresults" element, runs confidence tracking on it and
// returns it.
pugi::xml_node AssembleFinalResults(pugi::xml_node output, const ModelData& model, bool is_network);

}  // namespace quor
