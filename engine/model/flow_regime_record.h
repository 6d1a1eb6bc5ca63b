// The project file's specification of one flow regime record: its name, record file, flags and
// store pathname parts. The flow regime data set reads its series from it.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace quor {

class FlowRegimeRecord {
 public:
  std::int16_t TSID() const { return id_; }
  void SetTSID(std::int16_t id) { id_ = id; }
  const std::string& TSIdentifier() const { return identifier_; }
  void SetTSIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  const std::string& TSRecordFile() const { return record_file_; }
  void SetTSRecordFile(std::string record_file) { record_file_ = std::move(record_file); }
  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool IsReference() const { return reference_; }
  void SetIsReference(bool reference) { reference_ = reference; }

  // A record names its file.
  bool Valid() const { return !record_file_.empty(); }

  bool HasRKVInfo() const { return !rkv_info_.document_element().empty(); }
  // The record's "RKVinfo" element itself, created empty when there is none.
  pugi::xml_node RKVInfo();

  // Reads a "FileLocations" element; the older single store parts become their flow and stage twins.
  void ReadSpecsFrom(pugi::xml_node element);
  // Appends the "FileLocations" element to `parent` and returns it.
  pugi::xml_node AsXML(pugi::xml_node parent) const;

 private:
  std::int16_t id_ = 0;
  std::string identifier_;
  std::string record_file_;
  bool active_ = false;
  bool reference_ = false;
  pugi::xml_document rkv_info_;
};

}  // namespace quor
