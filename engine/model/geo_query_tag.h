// A project tag selected for one relationship, with what the query means for it.
#pragma once

#include <cstdint>
#include <string>

namespace quor {

class GeoQueryTag {
 public:
  std::int16_t ID() const { return id_; }
  void SetID(std::int16_t id) { id_ = id; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& TagDescription() const { return tag_description_; }
  void SetTagDescription(std::string description) { tag_description_ = std::move(description); }
  // Held in memory only: never stored in the project file, never copied.
  const std::string& QueryESRI() const { return query_esri_; }
  void SetQueryESRI(std::string query) { query_esri_ = std::move(query); }

 private:
  std::int16_t id_ = 0;
  std::string name_;
  std::string tag_description_;
  std::string query_esri_;
};

}  // namespace quor
