#include "engine/model/flow_regime_record.h"

#include <string_view>

#include "engine/core/conversions.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

// "Apart" of older files stands for both "ApartFlow" and "ApartStage"; likewise B and F.
void ConvertOlderStoreParts(pugi::xml_node rkv_info) {
  for (const std::string_view part : {"Apart", "Bpart", "Fpart"}) {
    const std::string name(part);
    const pugi::xml_attribute older = rkv_info.attribute(name.c_str());
    if (!older) continue;
    const std::string value = older.value();
    for (const std::string_view twin : {"Flow", "Stage"}) {
      const std::string twin_name = name + std::string(twin);
      pugi::xml_attribute attribute = rkv_info.attribute(twin_name.c_str());
      if (!attribute) attribute = rkv_info.append_attribute(twin_name.c_str());
      attribute.set_value(value.c_str());
    }
    rkv_info.remove_attribute(name.c_str());
  }
}

}  // namespace

pugi::xml_node FlowRegimeRecord::RKVInfo() {
  if (!HasRKVInfo()) rkv_info_.append_child("RKVinfo");
  return rkv_info_.document_element();
}

void FlowRegimeRecord::ReadSpecsFrom(pugi::xml_node element) {
  record_file_ = RequiredChildText(element, "TimeSeriesRecordFile");
  identifier_ = RequiredChildText(element, "Identifier");
  active_ = BooleanAttribute(element, "active", true);
  reference_ = BooleanAttribute(element, "reference", false);
  if (const pugi::xml_attribute id = element.attribute("ID")) {
    id_ = IntegerFromField(id.value(), FieldPlace(element, "ID"));
  }
  rkv_info_.reset();
  if (const pugi::xml_node rkv_info = element.child("RKVinfo")) {
    ConvertOlderStoreParts(rkv_info_.append_copy(rkv_info));
  }
}

pugi::xml_node FlowRegimeRecord::AsXML(pugi::xml_node parent) const {
  pugi::xml_node element = parent.append_child("FileLocations");
  element.append_attribute("active") = std::string(BoolText(active_)).c_str();
  element.append_attribute("reference") = std::string(BoolText(reference_)).c_str();
  element.append_attribute("ID") = id_;
  AppendTextElement(element, "Identifier", identifier_);
  AppendTextElement(element, "TimeSeriesRecordFile", record_file_);
  if (HasRKVInfo()) element.append_copy(rkv_info_.document_element());
  return element;
}

}  // namespace quor
