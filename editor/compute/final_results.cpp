/*
 * Builds "finalresults" in three steps: output's children move into a scratch "rawresults" head,
 * the shells there are regrouped by kind, and the result is copied under a new head in output.
 * Confidence tracking then fills in its items.
 */
#include "editor/compute/final_results.h"

#include <array>
#include <vector>

#include "editor/compute/confidence_tracking.h"
#include "engine/model/model_data.h"

namespace quor {

namespace {

constexpr std::array<const char*, 3> kShellOrder = {"TSrelationship", "FQrelationship", "FDrelationship"};

// Moves every shell of one kind to the end, keeping their order.
void MoveShellsToEnd(pugi::xml_node raw, const char* shell_name) {
  std::vector<pugi::xml_node> shells;
  // The shells are collected first, because moving them inside the children loop would change the
  // list being walked.
  for (pugi::xml_node child : raw.children(shell_name)) shells.push_back(child);
  for (pugi::xml_node shell : shells) raw.append_move(shell);
}

}  // namespace

pugi::xml_node AssembleFinalResults(pugi::xml_node output, const ModelData& model, bool is_network) {
  if (model.ConfTrackDesc()) output.append_copy(model.ConfTrackDesc());
  pugi::xml_document scratch;
  pugi::xml_node raw = model.NewResultOutputElt(scratch, "rawresults", is_network);
  // Each child is copied and then removed, until output is empty; the confidence descriptions
  // appended just above move along with the rest.
  while (pugi::xml_node child = output.first_child()) {
    raw.append_copy(child);
    output.remove_child(child);
  }
  for (const char* shell_name : kShellOrder) MoveShellsToEnd(raw, shell_name);
  pugi::xml_node final_results = model.NewResultOutputElt(output, "finalresults", is_network);
  for (pugi::xml_node child : raw.children()) final_results.append_copy(child);
  TrackConfidence(final_results, model.ConfTrackDesc());
  return final_results;
}

}  // namespace quor
