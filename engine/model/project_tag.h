// A named kind of geographical query that relationships of the project can select.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace quor {

class ProjectTag {
 public:
  std::int16_t ID() const { return id_; }
  void SetID(std::int16_t id) { id_ = id; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Appends the "ProjectTag" element to `parent` and returns it.
  pugi::xml_node AsXML(pugi::xml_node parent) const;
  // "ID" is optional, "Name" required.
  void SetFromXML(pugi::xml_node element);

 private:
  std::int16_t id_ = 0;
  std::string name_;
};

}  // namespace quor
