// A combo relationship: the map of one relationship combined with the maps of others.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/proj_connected_layer.h"

namespace quor {

class ProjComboRel {
 public:
  using LayerList = std::vector<std::shared_ptr<ProjConnectedLayer>>;

  std::int16_t ID() const { return id_; }
  void SetID(std::int16_t id) { id_ = id; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& PrimaryLayerName() const { return primary_layer_name_; }
  void SetPrimaryLayerName(std::string name) { primary_layer_name_ = std::move(name); }

  // The layer collection itself.
  LayerList& ProjConnectedLayers() { return layers_; }
  const LayerList& ProjConnectedLayers() const { return layers_; }
  std::int32_t ConnectedLayerCount() const { return static_cast<std::int32_t>(layers_.size()); }
  const std::shared_ptr<ProjConnectedLayer>& ConnectedLayerByIndex(std::int32_t index) const;
  std::shared_ptr<ProjConnectedLayer> AddNewConnectedLayer(std::string name, std::string action);

  // Follows a relationship's new name in the primary layer and every connected layer.
  void RenameLayer(std::string_view old_name, std::string_view new_name);
  // Drops the layers of a deleted relationship; losing the primary layer empties the combo
  // relationship. Returns the number of connected layers left.
  std::int32_t DeleteLayer(std::string_view name);

  // Appends the "ProjectComboRelationship" element to `parent` and returns it.
  pugi::xml_node AsXML(pugi::xml_node parent) const;
  void SetFromXML(pugi::xml_node element);

 private:
  std::int16_t id_ = 0;
  std::string name_;
  std::string primary_layer_name_;
  LayerList layers_;
};

}  // namespace quor
