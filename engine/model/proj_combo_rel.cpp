/*
 * Keeps a combo relationship's name, its primary layer name and an ordered list of shared
 * connected layers, and writes and reads them as a ProjectComboRelationship element. Renaming and
 * deleting match layers by name, so the primary layer and every connected layer with that name
 * follow the change.
 */
#include "engine/model/proj_combo_rel.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/model/xml_fields.h"

namespace quor {

const std::shared_ptr<ProjConnectedLayer>& ProjComboRel::ConnectedLayerByIndex(std::int32_t index) const {
  // Indexes are 1-based: 1 is the first layer, and 0 or a value above the count raises
  // InvalidArgument.
  if (index < 1 || index > ConnectedLayerCount()) Raise(ErrorId::InvalidArgument);
  return layers_[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<ProjConnectedLayer> ProjComboRel::AddNewConnectedLayer(std::string name, std::string action) {
  auto layer = std::make_shared<ProjConnectedLayer>();
  layer->SetName(std::move(name));
  layer->SetAction(std::move(action));
  layers_.push_back(layer);
  return layer;
}

void ProjComboRel::RenameLayer(std::string_view old_name, std::string_view new_name) {
  if (primary_layer_name_ == old_name) primary_layer_name_ = new_name;
  for (const auto& layer : layers_) {
    if (layer->Name() == old_name) layer->SetName(std::string(new_name));
  }
}

std::int32_t ProjComboRel::DeleteLayer(std::string_view name) {
  // Deleting the primary layer clears every connected layer as well, so the erase that follows
  // finds nothing and 0 is returned.
  if (primary_layer_name_ == name) {
    primary_layer_name_.clear();
    layers_.clear();
  }
  std::erase_if(layers_, [&](const auto& layer) { return layer->Name() == name; });
  return ConnectedLayerCount();
}

pugi::xml_node ProjComboRel::AsXML(pugi::xml_node parent) const {
  pugi::xml_node element = parent.append_child("ProjectComboRelationship");
  element.append_attribute("ID") = id_;
  element.append_attribute("Name") = name_.c_str();
  element.append_child("ProjectPrimaryLayer").append_attribute("Name") = primary_layer_name_.c_str();
  pugi::xml_node layers = element.append_child("ProjectConnectedLayers");
  for (const auto& layer : layers_) {
    pugi::xml_node layer_element = layers.append_child("ProjectConnectedLayer");
    layer_element.append_attribute("Name") = layer->Name().c_str();
    layer_element.append_attribute("Action") = layer->Action().c_str();
  }
  return element;
}

void ProjComboRel::SetFromXML(pugi::xml_node element) {
  if (const pugi::xml_attribute id = element.attribute("ID")) {
    // Without an ID attribute the current ID is kept.
    id_ = IntegerFromField(id.value(), FieldPlace(element, "ID"));
  }
  name_ = RequiredAttributeText(element, "Name");
  primary_layer_name_ = RequiredAttributeText(RequiredChild(element, "ProjectPrimaryLayer"), "Name");
  // Layers read here are appended to the list already held, and a missing ProjectConnectedLayers
  // element adds none; missing Name or Action attributes read as empty text.
  for (pugi::xml_node layer : element.child("ProjectConnectedLayers").children("ProjectConnectedLayer")) {
    AddNewConnectedLayer(layer.attribute("Name").value(), layer.attribute("Action").value());
  }
}

}  // namespace quor
