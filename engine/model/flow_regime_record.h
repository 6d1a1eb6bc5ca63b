// A flow regime as the project file stores it and the regime table edits: identifier, record file,
// active and reference flags and the store locations ("RKVinfo"). The compute builds its data set from
// a copy, so computing never changes the record.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace quor {

class FlowRegimeRecord {
 public:
  FlowRegimeRecord() = default;
  // Copies hold their own "RKVinfo" element.
  FlowRegimeRecord(const FlowRegimeRecord& other);
  FlowRegimeRecord& operator=(const FlowRegimeRecord& other);

  std::int16_t TSID() const { return ts_id_; }
  void SetTSID(std::int16_t id) { ts_id_ = id; }
  const std::string& TSIdentifier() const { return ts_identifier_; }
  void SetTSIdentifier(std::string identifier) { ts_identifier_ = std::move(identifier); }
  const std::string& SourceName() const { return ts_identifier_; }
  const std::string& TSRecordFile() const { return ts_record_file_; }
  void SetTSRecordFile(std::string file) { ts_record_file_ = std::move(file); }
  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool IsReference() const { return is_reference_; }
  void SetIsReference(bool reference) { is_reference_ = reference; }
  bool Valid() const { return !ts_record_file_.empty(); }

  // The record's "RKVinfo" element; an empty one is created when there is none.
  pugi::xml_node RKVInfo();
  bool HasRKVInfo() const { return rkv_info_.document_element() != nullptr; }
  // An attribute of "RKVinfo"; "" when it or the element is missing.
  std::string RkvInfoAttribute(const char* name) const;

  // Reads a "FileLocations" element; older "Apart", "Bpart" and "Fpart" attributes become their
  // Flow and Stage twins.
  void ReadSpecsFrom(pugi::xml_node file_location);
  // Appends the "FileLocations" element of the record to `parent`.
  pugi::xml_node AsXML(pugi::xml_node parent) const;

 private:
  std::int16_t ts_id_ = 0;
  std::string ts_identifier_;
  std::string ts_record_file_;
  bool active_ = false;
  bool is_reference_ = false;
  pugi::xml_document rkv_info_;
};

}  // namespace quor
