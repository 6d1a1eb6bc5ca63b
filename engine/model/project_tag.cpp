/*
 * Writes a project tag as a ProjectTag element with ID and Name attributes and reads it back,
 * keeping the current ID when the attribute is absent.
 */
#include "engine/model/project_tag.h"

#include "engine/model/xml_fields.h"

namespace quor {

pugi::xml_node ProjectTag::AsXML(pugi::xml_node parent) const {
  pugi::xml_node element = parent.append_child("ProjectTag");
  element.append_attribute("ID") = id_;
  element.append_attribute("Name") = name_.c_str();
  return element;
}

void ProjectTag::SetFromXML(pugi::xml_node element) {
  if (const pugi::xml_attribute id = element.attribute("ID")) {
    id_ = IntegerFromField(id.value(), FieldPlace(element, "ID"));
  }
  name_ = RequiredAttributeText(element, "Name");
}

}  // namespace quor
