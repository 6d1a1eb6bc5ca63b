/*
 * Holds the spatial map tree under a "GeoQuor" root in a private document, plus a cursor on the
 * FlowRegime element chosen by identifier. Each node getter searches below that cursor along a
 * fixed path of element names with Name or ID tests. It appends to the caller's parent either a
 * copy of the stored node or a fresh one. While no flow regime is chosen the cursor is null, so
 * every getter makes a fresh node. RenameElements changes names or identifiers across the whole
 * tree, then moves the cursor to the first FlowRegime.
 */
#include "engine/model/geo_quor.h"

#include <cstring>
#include <functional>
#include <initializer_list>

#include "engine/core/conversions.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

// One step of a path below the current node: children of that name that the test accepts.
struct PathStep {
  const char* name;
  // With this default, a step given only a name accepts every child of that name.
  std::function<bool(pugi::xml_node)> accepts = [](pugi::xml_node) { return true; };
};

std::function<bool(pugi::xml_node)> NameIs(std::string_view name) {
  // A missing Name attribute reads as "", so such a node matches only an empty name.
  return [name](pugi::xml_node node) { return name == node.attribute("Name").value(); };
}

std::function<bool(pugi::xml_node)> IdIs(std::int16_t id) {
  return [id](pugi::xml_node node) {
    const char* text = node.attribute("ID").value();
    // An ID that IsNumeric rejects never matches, even if its leading digits equal `id`.
    return IsNumeric(text) && LeadingNumber(text) == id;
  };
}

// Depth-first with backtracking: if the first Relationship named "X" has no Tag with the wanted
// ID, a later Relationship also named "X" is searched.
pugi::xml_node FirstMatch(pugi::xml_node from, const PathStep* step, const PathStep* end) {
  if (step == end) return from;
  for (pugi::xml_node child : from.children(step->name)) {
    if (!step->accepts(child)) continue;
    if (pugi::xml_node found = FirstMatch(child, step + 1, end)) return found;
  }
  return {};
}

pugi::xml_node FirstMatch(pugi::xml_node from, std::initializer_list<PathStep> path) {
  // A null start, such as the cursor before any flow regime is chosen, matches nothing.
  if (!from) return {};
  return FirstMatch(from, path.begin(), path.end());
}

// Every element below `node`, in document order.
void ForEachElement(pugi::xml_node node, const std::function<void(pugi::xml_node)>& visit) {
  for (pugi::xml_node child : node.children()) {
    // Text and other non-element nodes are skipped; each element is visited before its children.
    if (child.type() != pugi::node_element) continue;
    visit(child);
    ForEachElement(child, visit);
  }
}

pugi::xml_node FirstFlowRegime(pugi::xml_node tree, const std::function<bool(pugi::xml_node)>& accepts) {
  pugi::xml_node found;
  ForEachElement(tree, [&](pugi::xml_node element) {
    // Only the first match is kept, though the walk still covers the rest of the tree.
    if (!found && std::strcmp(element.name(), "FlowRegime") == 0 && accepts(element)) found = element;
  });
  return found;
}

// A map node as first created: identifier, name and the three children the spatial tool fills.
pugi::xml_node NewMapNode(pugi::xml_node parent, const char* kind, std::int16_t id, std::string_view name) {
  pugi::xml_node node = parent.append_child(kind);
  node.append_attribute("ID") = id;
  node.append_attribute("Name") = std::string(name).c_str();
  node.append_child("Filename");
  node.append_child("Path");
  node.append_child("DisplayProperties");
  return node;
}

pugi::xml_node CopyOrNew(pugi::xml_node parent, pugi::xml_node stored, const std::function<pugi::xml_node()>& make) {
  // The stored node is copied into `parent`, so editing the result never changes tree_.
  return stored ? parent.append_copy(stored) : make();
}

}  // namespace

GeoQuor::GeoQuor() { CreateNew(); }

void GeoQuor::CreateNew() {
  // The cursor pointed into the old document, so it is cleared along with it.
  tree_.reset();
  tree_.append_child("GeoQuor");
  current_ = {};
}

void GeoQuor::SetGeoQuorNode(pugi::xml_node tree) {
  // Passing back the held root does nothing; otherwise reset would free the very tree about to be
  // copied.
  if (tree == GeoQuorNode()) return;
  tree_.reset();
  tree_.append_copy(tree);
  // The cursor no longer points into this document, so SetCurrentFlowRegime must be called again.
  current_ = {};
}

void GeoQuor::SetCurrentFlowRegime(std::string_view flow_regime) {
  // The name is kept even when no FlowRegime matches, in which case the cursor becomes null.
  current_flow_regime_ = flow_regime;
  current_ = FirstFlowRegime(GeoQuorNode(), [&](pugi::xml_node element) {
    // A FlowRegime matches if any of its Identifier children equals the name.
    for (pugi::xml_node identifier : element.children("Identifier")) {
      if (ElementText(identifier) == flow_regime) return true;
    }
    return false;
  });
}

pugi::xml_node GeoQuor::TagNode(pugi::xml_node parent, std::string_view relationship_name, std::string_view tag_name,
                                std::int16_t tag_id) const {
  const pugi::xml_node stored = FirstMatch(
      current_, {{"Relationships"}, {"Relationship", NameIs(relationship_name)}, {"Tags"}, {"Tag", IdIs(tag_id)}});
  return CopyOrNew(parent, stored, [&] { return NewMapNode(parent, "Tag", tag_id, tag_name); });
}

pugi::xml_node GeoQuor::RelOtherMapsNode(pugi::xml_node parent, std::string_view relationship_name) const {
  const pugi::xml_node stored =
      FirstMatch(current_, {{"Relationships"}, {"Relationship", NameIs(relationship_name)}, {"OtherMaps"}});
  return CopyOrNew(parent, stored, [&] { return parent.append_child("OtherMaps"); });
}

pugi::xml_node GeoQuor::ComboRelResultNode(pugi::xml_node parent, std::string_view combo_name) const {
  const pugi::xml_node stored =
      FirstMatch(current_, {{"ComboRelationships"}, {"ComboRelationship", NameIs(combo_name)}, {"Result"}});
  return CopyOrNew(parent, stored,
                   [&] { return NewMapNode(parent, "Result", 0, std::string(combo_name) + " Result"); });
}

pugi::xml_node GeoQuor::ComboRelOtherMapsNode(pugi::xml_node parent, std::string_view combo_name) const {
  const pugi::xml_node stored =
      FirstMatch(current_, {{"ComboRelationships"}, {"ComboRelationship", NameIs(combo_name)}, {"OtherMaps"}});
  return CopyOrNew(parent, stored, [&] { return parent.append_child("OtherMaps"); });
}

pugi::xml_node GeoQuor::PrimaryLayerNode(pugi::xml_node parent, std::string_view combo_name,
                                         std::string_view layer_name) const {
  const pugi::xml_node stored = FirstMatch(
      current_,
      {{"ComboRelationships"}, {"ComboRelationship", NameIs(combo_name)}, {"PrimaryLayer", NameIs(layer_name)}});
  return CopyOrNew(parent, stored, [&] { return NewMapNode(parent, "PrimaryLayer", 0, layer_name); });
}

pugi::xml_node GeoQuor::ConnectedLayerNode(pugi::xml_node parent, std::string_view combo_name,
                                           std::string_view layer_name) const {
  const pugi::xml_node stored = FirstMatch(current_, {{"ComboRelationships"},
                                                      {"ComboRelationship", NameIs(combo_name)},
                                                      {"ConnectedLayers"},
                                                      {"ConnectedLayer", NameIs(layer_name)}});
  return CopyOrNew(parent, stored, [&] { return NewMapNode(parent, "ConnectedLayer", 0, layer_name); });
}

void GeoQuor::RenameElements(std::string_view kind, std::string_view old_value, std::string_view new_value) {
  const pugi::xml_node tree = GeoQuorNode();
  // Without a root the cursor is left untouched.
  if (!tree) return;
  // Which elements a kind names, and the parent they must sit under ("" for any).
  struct RenameRule {
    std::string_view kind;
    const char* parent;
  };
  // An empty parent lets Relationship and Tag elements match wherever they sit.
  static constexpr RenameRule kRules[] = {
      {"FlowRegime", "FlowRegimes"},
      {"Relationship", ""},
      {"Tag", ""},
      {"ComboRelationship", "ComboRelationships"},
      {"PrimaryLayer", "ComboRelationship"},
      {"ConnectedLayer", "ConnectedLayers"},
  };
  for (const RenameRule& rule : kRules) {
    // A kind with no rule changes nothing, but the cursor is still reset below.
    if (rule.kind != kind) continue;
    const std::string element_name(kind);
    ForEachElement(tree, [&](pugi::xml_node element) {
      if (element_name != element.name()) return;
      // For example, a ConnectedLayer element counts only when its parent is ConnectedLayers.
      if (*rule.parent != '\0' && std::strcmp(element.parent().name(), rule.parent) != 0) return;
      // Flow regimes are renamed through their Identifier text; every other kind uses its Name
      // attribute.
      if (kind == "FlowRegime") {
        for (pugi::xml_node identifier : element.children("Identifier")) {
          if (ElementText(identifier) == old_value) SetElementText(identifier, new_value);
        }
      } else if (old_value == element.attribute("Name").value()) {
        element.attribute("Name").set_value(std::string(new_value).c_str());
      }
    });
  }
  // The cursor moves to the first FlowRegime of any identifier, not the one chosen before, and
  // current_flow_regime_ is left as it was.
  current_ = FirstFlowRegime(tree, [](pugi::xml_node) { return true; });
}

}  // namespace quor
