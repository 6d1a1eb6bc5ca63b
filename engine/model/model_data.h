// The project document: descriptive texts, flow regime records, relationships, combo relationships,
// tags, settings and the spatial output tree, and the project file they are read from and written to.
#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enumerations.h"
#include "engine/core/file_writer.h"
#include "engine/core/ordered_dictionary.h"
#include "engine/model/criterion.h"
#include "engine/model/flow_regime_record.h"
#include "engine/model/geo_quor.h"
#include "engine/model/list_control.h"
#include "engine/model/proj_combo_rel.h"
#include "engine/model/project_tag.h"

namespace quor {

class ModelData {
 public:
  // Key: the identifier's text; item: its value. The compute's data sets share it.
  using MissingDataDictionary = OrderedDictionary<std::string, double>;
  using CriterionList = std::vector<std::shared_ptr<quor::Criterion>>;
  using ComboRelList = std::vector<std::shared_ptr<ProjComboRel>>;
  using ProjectTagList = std::vector<std::shared_ptr<ProjectTag>>;

  // A new project: one record, marked reference, and nothing else.
  ModelData();
  ModelData(const ModelData&) = delete;
  ModelData& operator=(const ModelData&) = delete;

  // --- The project file
  void ReadFrom(const std::filesystem::path& file_name);
  // Elements of the last file read that the reader passed over, one text each with file and line.
  const std::vector<std::string>& ReadWarnings() const { return read_warnings_; }
  // Writes the project with a time stamp, replacing the file only once the whole project is written.
  void WriteTo(const std::filesystem::path& file_name);
  void WriteTo(const std::filesystem::path& file_name, FileWriter& writer);
  // Builds the project file in memory and returns its root; the document stays owned here and the
  // root is valid until the next AsXML, WriteTo or MakeCurrentModelDoc.
  pugi::xml_node AsXML(bool TimeStamp = true, bool IsNetworkFile = false);
  // The project as XML text for display, naming the report stylesheet.
  std::string MakeCurrentModelDoc();

  // --- Texts and settings
  // 0 Title, 1 Author, 2 Description, 3 Location, 4-6 the next relationship, record and tag identifiers.
  const std::string& Info(int index) const;
  void SetInfo(int index, std::string text);
  std::string FileProperty(int index) const;
  bool UseSI() const { return use_si_; }
  void SetUseSI(bool use_si) { use_si_ = use_si; }
  bool CheckMissing() const { return check_missing_; }
  void SetCheckMissing(bool check) { check_missing_ = check; }
  enuPlotPosns PlottingPositionMethodFF() const { return plotting_position_ff_; }
  void SetPlottingPositionMethodFF(enuPlotPosns method) { plotting_position_ff_ = method; }
  enuPlotPosns PlottingPositionMethodFD() const { return plotting_position_fd_; }
  void SetPlottingPositionMethodFD(enuPlotPosns method) { plotting_position_fd_ = method; }
  enuArraysFormat ArraysFormat() const { return arrays_format_; }
  void SetArraysFormat(enuArraysFormat format) { arrays_format_ = format; }
  const std::string& WorkingFolder() const { return working_folder_; }
  void SetWorkingFolder(std::string folder) { working_folder_ = std::move(folder); }
  // The document's own dictionary; setting it shares the caller's object.
  const std::shared_ptr<MissingDataDictionary>& MissingDataIdentifiers() const { return missing_data_identifiers_; }
  void SetMissingDataIdentifiers(std::shared_ptr<MissingDataDictionary> identifiers);
  // The stored element itself; callers edit it in place.
  pugi::xml_node ConfTrackDesc() const { return conf_track_desc_.document_element(); }
  // Appends the "units" element of the unit system to `parent` and returns it.
  pugi::xml_node UnitsSpec(pugi::xml_node parent) const;
  std::filesystem::path ShellExePathname() const;

  // --- Flow regime records (1-based)
  std::int32_t TimeSeriesRecordFileCount() const { return static_cast<std::int32_t>(records_.size()); }
  std::string TimeSeriesRecordFile(std::int16_t index) const;
  void SetTimeSeriesRecordFile(std::int16_t index, std::string file);
  std::string TimeSeriesIdentifier(std::int16_t index) const;
  void SetTimeSeriesIdentifier(std::int16_t index, std::string identifier);
  std::string TimeSeriesID(std::int16_t index) const;
  void SetTimeSeriesID(std::int16_t index, std::string_view id);
  bool TimeSeriesRecordActive(std::int16_t index);
  void SetTimeSeriesRecordActive(std::int16_t index, bool active);
  // The flow regime record `index`, growing the list to it (the name is the automation interface's).
  FlowRegimeRecord& QZData(std::int16_t index);
  std::int16_t ReferenceTimeSeriesRecord() const;
  void SetReferenceTimeSeriesRecord(std::int16_t index);
  void TimeSeriesDelete(std::int16_t index);

  // --- Relationships (1-based)
  std::int32_t CriterionCount() const { return static_cast<std::int32_t>(criteria_.size()); }
  const std::shared_ptr<quor::Criterion>& CriterionByIndex(std::int32_t index) const;
  std::vector<std::string> CriterionNames() const;
  // The first relationship named exactly `name`; none when there is none.
  std::shared_ptr<quor::Criterion> Criterion(std::string_view name) const;
  bool CriterionExists(std::string_view name) const { return Criterion(name) != nullptr; }
  std::shared_ptr<quor::Criterion> AddNewCriterion();
  std::int32_t AddCriterion(std::shared_ptr<quor::Criterion> criterion);
  void RemoveCriterion(const std::shared_ptr<quor::Criterion>& criterion);

  // --- Combo relationships (1-based)
  std::int32_t ComboRelCount() const { return static_cast<std::int32_t>(combo_rels_.size()); }
  const std::shared_ptr<ProjComboRel>& ComboRelByIndex(std::int32_t index) const;
  std::vector<std::string> ComboRelNames() const;
  std::shared_ptr<ProjComboRel> ComboRel(std::string_view name) const;
  bool ComboRelExists(std::string_view name) const { return ComboRel(name) != nullptr; }
  std::shared_ptr<ProjComboRel> AddNewComboRel();
  std::int32_t AddComboRel(std::shared_ptr<ProjComboRel> combo);
  void RemoveComboRel(const std::shared_ptr<ProjComboRel>& combo);
  void ComboRenameLayers(std::string_view old_name, std::string_view new_name);
  void ComboDeleteLayers(std::string_view name);

  // --- Project tags
  const ProjectTagList& ProjectTags() const { return project_tags_; }
  void SetProjectTags(ProjectTagList tags) { project_tags_ = std::move(tags); }
  // A new list holding the same tag objects.
  ProjectTagList ProjectTagsClone() const { return project_tags_; }
  std::shared_ptr<ProjectTag> AddNewProjectTag();
  void RemoveProjectTag(const std::shared_ptr<ProjectTag>& tag);
  std::int16_t FindProjectTagID(std::string_view name) const;

  // --- Identifier counters
  std::int16_t GetNextCritID();
  std::int16_t GetNextTSID();
  std::int16_t GetNextProjectTagID();
  std::int16_t UpdateNextProjectTagID(std::int16_t next);
  std::int16_t GetMaxCritID() const;
  std::int16_t GetMaxComboID() const;
  std::int16_t GetMaxProjectTagID() const;
  std::int16_t GetMaxTSID() const;

  GeoQuor& GeoQuorData() { return geo_quor_; }

  // Fills a list with the names of the relationships (or combo relationships) before `up_to`, each
  // entry's data being its 1-based position.
  void PopulateCombobox(ListControl& list, const quor::Criterion* up_to = nullptr) const;
  void PopulateProjComboRelbox(ListControl& list, const ProjComboRel* up_to = nullptr) const;

  // --- Result documents
  // "output": fills the empty document `parent` with the instructions and the root and returns the
  // root. "rawresults" and any other name: appends that element to `parent` and returns it.
  pugi::xml_node NewResultOutputElt(pugi::xml_node parent, std::string_view root_name,
                                    bool IsNetworkFile = false) const;
  std::unique_ptr<pugi::xml_document> NewSummaryDataOutputElt(std::string_view root_name, std::string_view project_name,
                                                              bool IsNetworkFile = false) const;

  // Present for callers of the older interface; each raises an error.
  std::string ErrorMessage() const;
  std::string LastOutputXMLFilename() const;
  void Refresh();

 private:
  enum InfoIndex { kNextCriterionInfo = 4, kNextRecordInfo = 5, kNextTagInfo = 6 };

  FlowRegimeRecord& ExistingRecord(std::int16_t index) const;
  std::int16_t CounterValue(int info_index, std::string_view when_empty);
  void KeepCounterAbove(int info_index, std::string_view when_empty, std::int32_t lowest);
  std::int16_t NextUnusedCritID() const;
  void AssignMissingCritIDs();
  std::string StylesheetHref(std::string_view stylesheet, bool is_network_file) const;
  void AppendVersion(pugi::xml_node parent) const;

  void ReadProjectFile(pugi::xml_node root);
  void ReadRecords(pugi::xml_node root);
  void ReadCriteria(pugi::xml_node root);
  void ReadSettings(pugi::xml_node root);
  void ReadProjectTags(pugi::xml_node root);
  void ReadComboRels(pugi::xml_node root);

  void AppendCounters(pugi::xml_node root);
  void AppendSettings(pugi::xml_node root) const;
  void AppendGeoQuor(pugi::xml_node root);
  void AppendFlowRegime(pugi::xml_node flow_regimes, const FlowRegimeRecord& record);

  std::array<std::string, 7> info_;
  std::vector<std::shared_ptr<FlowRegimeRecord>> records_;
  CriterionList criteria_;
  ComboRelList combo_rels_;
  ProjectTagList project_tags_;
  pugi::xml_document conf_track_desc_;
  bool use_si_ = false;
  bool check_missing_ = false;
  enuPlotPosns plotting_position_ff_ = ppWeibull;
  enuPlotPosns plotting_position_fd_ = ppCalifornia;
  enuArraysFormat arrays_format_ = afRKV;
  std::string working_folder_;
  std::vector<std::string> read_warnings_;
  std::shared_ptr<MissingDataDictionary> missing_data_identifiers_ = std::make_shared<MissingDataDictionary>();
  GeoQuor geo_quor_;
  // The document AsXML builds and WriteTo saves.
  pugi::xml_document project_document_;
};

}  // namespace quor
