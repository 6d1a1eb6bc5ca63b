// The spatial output tree: per flow regime, one node per map, with what the spatial tool stored there.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace quor {

class GeoQuor {
 public:
  GeoQuor();

  // The stored tree becomes a new empty "GeoQuor" element.
  void CreateNew();

  // The stored tree itself.
  pugi::xml_node GeoQuorNode() const { return tree_.document_element(); }
  // Stores a deep copy of `tree` as the stored tree.
  void SetGeoQuorNode(pugi::xml_node tree);

  // The flow regime whose nodes the lookups search; one missing from the stored tree makes every
  // lookup give a new node.
  const std::string& CurrentFlowRegime() const { return current_flow_regime_; }
  void SetCurrentFlowRegime(std::string_view flow_regime);

  // Each lookup appends to `parent` a deep copy of the stored node of the current flow regime, or a
  // new node when none is stored, and returns it. Names are compared exactly.
  pugi::xml_node TagNode(pugi::xml_node parent, std::string_view relationship_name, std::string_view tag_name,
                         std::int16_t tag_id) const;
  pugi::xml_node RelOtherMapsNode(pugi::xml_node parent, std::string_view relationship_name) const;
  pugi::xml_node ComboRelResultNode(pugi::xml_node parent, std::string_view combo_name) const;
  pugi::xml_node ComboRelOtherMapsNode(pugi::xml_node parent, std::string_view combo_name) const;
  pugi::xml_node PrimaryLayerNode(pugi::xml_node parent, std::string_view combo_name,
                                  std::string_view layer_name) const;
  pugi::xml_node ConnectedLayerNode(pugi::xml_node parent, std::string_view combo_name,
                                    std::string_view layer_name) const;

  // Follows a rename of a "FlowRegime", "Relationship", "Tag", "ComboRelationship", "PrimaryLayer" or
  // "ConnectedLayer" through the stored tree; the current node becomes the first flow regime.
  void RenameElements(std::string_view kind, std::string_view old_value, std::string_view new_value);

 private:
  pugi::xml_document tree_;
  // The current "FlowRegime" of the stored tree; none when the current flow regime is not stored.
  pugi::xml_node current_;
  std::string current_flow_regime_;
};

}  // namespace quor
