/*
 * Reads and writes a flow regime's "FileLocations" element and keeps its "RKVinfo" element in a
 * private XML document. The copy constructor and assignment deep-copy that document with reset, so
 * each copy edits its own. ReadSpecsFrom replaces the record from XML and splits older combined
 * part attributes into Flow and Stage pairs. AsXML writes the same shape back.
 */
#include "engine/model/flow_regime_record.h"

#include "engine/core/conversions.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

// Older records name one A, B and F part for both series.
void SplitOlderPart(pugi::xml_node rkv_info, const char* older, const std::string& flow, const std::string& stage) {
  const pugi::xml_attribute attribute = rkv_info.attribute(older);
  if (!attribute) return;
  const std::string value = attribute.value();
  // For example Apart="3" sets both ApartFlow and ApartStage to "3", overwriting any values they
  // held; the older attribute is then removed.
  for (const std::string& name : {flow, stage}) {
    pugi::xml_attribute twin = rkv_info.attribute(name.c_str());
    if (!twin) twin = rkv_info.append_attribute(name.c_str());
    twin.set_value(value.c_str());
  }
  rkv_info.remove_attribute(attribute);
}

}  // namespace

FlowRegimeRecord::FlowRegimeRecord(const FlowRegimeRecord& other)
    : ts_id_(other.ts_id_),
      ts_identifier_(other.ts_identifier_),
      ts_record_file_(other.ts_record_file_),
      active_(other.active_),
      is_reference_(other.is_reference_) {
  rkv_info_.reset(other.rkv_info_);
}

FlowRegimeRecord& FlowRegimeRecord::operator=(const FlowRegimeRecord& other) {
  // Needed because reset clears this document before copying, which would empty the source when
  // both are the same.
  if (this == &other) return *this;
  ts_id_ = other.ts_id_;
  ts_identifier_ = other.ts_identifier_;
  ts_record_file_ = other.ts_record_file_;
  active_ = other.active_;
  is_reference_ = other.is_reference_;
  rkv_info_.reset(other.rkv_info_);
  return *this;
}

pugi::xml_node FlowRegimeRecord::RKVInfo() {
  // Created on first use; from then on HasRKVInfo is true, so AsXML writes the element even while
  // it is empty.
  if (!HasRKVInfo()) rkv_info_.append_child("RKVinfo");
  return rkv_info_.document_element();
}

std::string FlowRegimeRecord::RkvInfoAttribute(const char* name) const {
  return rkv_info_.document_element().attribute(name).value();
}

void FlowRegimeRecord::ReadSpecsFrom(pugi::xml_node file_location) {
  ts_record_file_ = RequiredChildText(file_location, "TimeSeriesRecordFile");
  ts_identifier_ = RequiredChildText(file_location, "Identifier");
  // A missing "active" counts as true, unlike the member's false default; a missing "reference"
  // counts as false.
  active_ = BooleanAttribute(file_location, "active", true);
  is_reference_ = BooleanAttribute(file_location, "reference", false);
  // Without an "ID" attribute the record keeps whatever identifier it already had.
  if (const pugi::xml_attribute id = file_location.attribute("ID")) {
    ts_id_ = IntegerFromField(id.value(), FieldPlace(file_location, "ID"));
  }
  // Cleared first so that reading a location without "RKVinfo" leaves none, rather than keeping
  // the previous one.
  rkv_info_.reset();
  const pugi::xml_node source = file_location.child("RKVinfo");
  if (!source) return;
  // The split below edits this copy, leaving the source document unchanged.
  const pugi::xml_node rkv_info = rkv_info_.append_copy(source);
  SplitOlderPart(rkv_info, "Apart", "ApartFlow", "ApartStage");
  SplitOlderPart(rkv_info, "Bpart", "BpartFlow", "BpartStage");
  SplitOlderPart(rkv_info, "Fpart", "FpartFlow", "FpartStage");
}

pugi::xml_node FlowRegimeRecord::AsXML(pugi::xml_node parent) const {
  pugi::xml_node element = parent.append_child("FileLocations");
  element.append_attribute("active").set_value(std::string(BoolText(active_)).c_str());
  element.append_attribute("reference").set_value(std::string(BoolText(is_reference_)).c_str());
  element.append_attribute("ID").set_value(ts_id_);
  AppendTextElement(element, "Identifier", ts_identifier_);
  AppendTextElement(element, "TimeSeriesRecordFile", ts_record_file_);
  if (HasRKVInfo()) element.append_copy(rkv_info_.document_element());
  return element;
}

}  // namespace quor
