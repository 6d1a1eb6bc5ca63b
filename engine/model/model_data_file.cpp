// Reading and writing the project file of the project document.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/conversions.h"
#include "engine/core/data_directory.h"
#include "engine/core/error.h"
#include "engine/model/model_data.h"
#include "engine/model/unknown_elements.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

// The elements of the seven document texts, and what a missing optional one gives.
struct InfoElement {
  // Element name in the project file.
  const char* name;
  // A missing required element raises while reading.
  bool required;
  // The text stored when an optional element is missing.
  const char* missing;
};
// The order matches the `info_` slots 0 to 6, so kInfoElements[kNextCriterionInfo] names the
// counter's element.
constexpr InfoElement kInfoElements[] = {
    {"Title", true, ""},
    {"Author", true, ""},
    {"Description", true, ""},
    {"Location", false, ""},
    {"NextCriterionID", false, "1"},
    {"NextFileLocationID", false, "1"},
    {"NextProjectTagID", false, "1"},
};

// Runs one reading step; an error names `place` so that the user can find what to mend.
template <typename Step>
void ReadAt(std::string_view place, Step&& step) {
  // Only Error is caught. It is raised again with the same number and source, its description
  // prefixed with the place, as in: Criterion 2 "Low": ...
  try {
    step();
  } catch (const Error& error) {
    RaiseError(error.number, fmt::format("{}: {}", place, error.description), error.source);
  }
}

}  // namespace

void ModelData::ReadFrom(const std::filesystem::path& file_name) {
  // Cleared first, so a failed read leaves no warnings from an earlier file.
  read_warnings_.clear();
  // A folder opens like a file but has no size: the parser would ask for an impossible buffer.
  std::error_code folder_error;
  if (std::filesystem::is_directory(file_name, folder_error)) Raise(ErrorId::ProjectFileInvalid, "Is a folder");
  // Binary mode keeps the bytes unchanged, so the parser's byte offset matches the text
  // LineOfOffset counts in.
  std::ifstream input(file_name, std::ios::binary);
  if (!input) Raise(ErrorId::ProjectFileInvalid, fmt::format("{}: cannot read the file", file_name.string()));
  // Read whole, so that the offsets the parser gives can be told as lines.
  std::ostringstream content;
  content << input.rdbuf();
  const std::string text = content.str();
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), kProjectParseOptions);
  // A parse failure raises ProjectFileInvalid before any member of the document has changed.
  if (!parsed) {
    Raise(ErrorId::ProjectFileInvalid,
          fmt::format("{} ({} line {}, at byte {})", parsed.description(), file_name.string(),
                      LineOfOffset(text, parsed.offset), parsed.offset));
  }
  // Any Error from here on is raised again as ProjectFileProblem with only its description.
  // Reading steps that finished before the error keep their changes.
  try {
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "QuorModel") {
      Raise(ErrorId::XmlElementMissing, "QuorModel", file_name.filename().string());
    }
    ReadProjectFile(root);
    // Warnings are gathered only after the whole project has been read.
    read_warnings_ = UnknownElementWarnings(root, text, file_name.string());
  } catch (const Error& error) {
    Raise(ErrorId::ProjectFileProblem, error.description);
  }
}

void ModelData::ReadProjectFile(pugi::xml_node root) {
  // Checked before the spatial tree is taken over, so that a file of another kind changes nothing.
  RequiredAttributeText(RequiredChild(root, "Version"), "VersionID");
  if (const pugi::xml_node tree = root.child("GeoQuor")) {
    geo_quor_.SetGeoQuorNode(tree);
  } else {
    geo_quor_.CreateNew();
  }
  // Required elements come through RequiredChild. Optional ones fall back to their `missing` text,
  // so absent counters read as "1".
  for (std::size_t index = 0; index < info_.size(); ++index) {
    const InfoElement& info = kInfoElements[index];
    const pugi::xml_node element = info.required ? RequiredChild(root, info.name) : root.child(info.name);
    info_[index] = element ? ElementText(element) : info.missing;
  }
  // Runs after the counters are read, because records without an identifier draw theirs from the
  // counter just loaded.
  ReadRecords(root);
  ReadCriteria(root);
  // Reset, then filled with the stored element or an empty one, so ConfTrackDesc always has a
  // node.
  conf_track_desc_.reset();
  if (const pugi::xml_node stored = root.child("ConfTrackDesc")) {
    conf_track_desc_.append_copy(stored);
  } else {
    conf_track_desc_.append_child("ConfTrackDesc");
  }
  ReadSettings(root);
  ReadProjectTags(root);
  ReadComboRels(root);
}

void ModelData::ReadRecords(pugi::xml_node root) {
  // Records are not cleared. The nth FileLocations element goes into record n through QZData,
  // which grows the list as needed.
  std::int16_t index = 0;
  for (pugi::xml_node element : root.children("FileLocations")) {
    ++index;
    ReadAt(fmt::format("FileLocations {}", index), [&] { QZData(index).ReadSpecsFrom(element); });
  }
  // Identifiers are assigned only when some record lacks one. The counter is first raised above
  // the largest record identifier.
  if (std::none_of(records_.begin(), records_.end(), [](const auto& r) { return r->TSID() == 0; })) return;
  KeepCounterAbove(kNextRecordInfo, "2", GetMaxTSID());
  for (const auto& record : records_) {
    if (record->TSID() == 0) record->SetTSID(GetNextTSID());
  }
}

void ModelData::ReadCriteria(pugi::xml_node root) {
  criteria_.clear();
  // Every Criteria group is read, and their relationships are appended in file order.
  for (pugi::xml_node criteria : root.children("Criteria")) {
    for (pugi::xml_node element : criteria.children("Criterion")) {
      auto criterion = AddNewCriterion();
      // The place names the relationship's 1-based position and its Name attribute, which pugixml
      // gives as empty text when the attribute is missing.
      ReadAt(fmt::format("Criterion {} \"{}\"", CriterionCount(), element.attribute("Name").value()),
             [&] { criterion->SetFromXML(element); });
    }
  }
  AssignMissingCritIDs();
}

void ModelData::ReadSettings(pugi::xml_node root) {
  // Settings, UseSI and both plotting positions are required; the other attributes fall back to
  // defaults.
  const pugi::xml_node settings = RequiredChild(root, "Settings");
  const auto integer = [&](const char* name) {
    return LongFromField(RequiredAttributeText(settings, name), FieldPlace(settings, name));
  };
  use_si_ = BooleanFromField(RequiredAttributeText(settings, "UseSI"), FieldPlace(settings, "UseSI"));
  plotting_position_ff_ = static_cast<enuPlotPosns>(integer("plotpositionFF"));
  plotting_position_fd_ = static_cast<enuPlotPosns>(integer("plotpositionFD"));
  check_missing_ = BooleanAttribute(settings, "CheckMissing", false);
  // A missing arraysformat gives afRKV.
  arrays_format_ = settings.attribute("arraysformat") ? static_cast<enuArraysFormat>(integer("arraysformat")) : afRKV;
  const pugi::xml_attribute folder = settings.attribute("workingfolder");
  std::error_code no_current_folder;
  // A missing workingfolder gives the current folder. If that cannot be found, the error_code
  // overload yields an empty path.
  working_folder_ = folder ? folder.value() : std::filesystem::current_path(no_current_folder).string();
  // The dictionary is not cleared here. Only numeric texts are added, a text already present is
  // skipped, and each key is the text with the leading number as its value.
  for (pugi::xml_node value : settings.child("MissingDataIdentifiers").children("Value")) {
    const std::string text = ElementText(value);
    if (IsNumeric(text) && !missing_data_identifiers_->Exists(text)) {
      missing_data_identifiers_->Add(text, LeadingNumber(text));
    }
  }
}

void ModelData::ReadProjectTags(pugi::xml_node root) {
  project_tags_.clear();
  for (pugi::xml_node element : root.child("ProjectTags").children("ProjectTag")) {
    auto tag = AddNewProjectTag();
    ReadAt(fmt::format("ProjectTag {}", project_tags_.size()), [&] { tag->SetFromXML(element); });
  }
  if (std::none_of(project_tags_.begin(), project_tags_.end(), [](const auto& t) { return t->ID() == 0; })) return;
  KeepCounterAbove(kNextTagInfo, "1", GetMaxProjectTagID());
  for (const auto& tag : project_tags_) {
    if (tag->ID() != 0) continue;
    // The tag counter is read, then advanced here by hand, because GetNextProjectTagID does not
    // advance it.
    const std::int16_t id = GetNextProjectTagID();
    tag->SetID(id);
    // The tag already holds 32767 when the overflow is raised.
    if (id == INT16_MAX) Raise(ErrorId::Overflow);
    UpdateNextProjectTagID(static_cast<std::int16_t>(id + 1));
  }
}

void ModelData::ReadComboRels(pugi::xml_node root) {
  combo_rels_.clear();
  for (pugi::xml_node combos : root.children("ProjectComboRelationships")) {
    for (pugi::xml_node element : combos.children("ProjectComboRelationship")) {
      auto combo = AddNewComboRel();
      // The same place format as for relationships, using the combo's 1-based position.
      ReadAt(fmt::format("ProjectComboRelationship {} \"{}\"", ComboRelCount(), element.attribute("Name").value()),
             [&] { combo->SetFromXML(element); });
    }
  }
  // Run again because combo relationships share the relationship counter.
  AssignMissingCritIDs();
}

pugi::xml_node ModelData::AsXML(bool TimeStamp, bool IsNetworkFile) {
  // Discards the previous build, so a root returned earlier no longer refers to a live node.
  project_document_.reset();
  AppendXmlDeclaration(project_document_);
  AppendStylesheetInstruction(project_document_, StylesheetHref("report.xsl", IsNetworkFile));
  pugi::xml_node root = project_document_.append_child("QuorModel");
  AppendSchemaAttributes(root);
  if (TimeStamp) AppendGeneratedComment(root);
  AppendVersion(root);
  AppendLineBreak(root);
  // Only the first four texts are written here; AppendCounters writes the three counters.
  for (std::size_t index = 0; index < 4; ++index) AppendTextElement(root, kInfoElements[index].name, info_[index]);
  // Can change the document, because counters still at "1" are replaced and records without an
  // identifier are given one.
  AppendCounters(root);
  for (const auto& record : records_) {
    record->AsXML(root);
    AppendLineBreak(root);
  }
  pugi::xml_node criteria = root.append_child("Criteria");
  for (const auto& criterion : criteria_) {
    criterion->AsXML(criteria);
    AppendLineBreak(criteria);
  }
  root.append_copy(ConfTrackDesc());
  AppendSettings(root);
  pugi::xml_node tags = root.append_child("ProjectTags");
  for (const auto& tag : project_tags_) tag->AsXML(tags);
  pugi::xml_node combos = root.append_child("ProjectComboRelationships");
  for (const auto& combo : combo_rels_) combo->AsXML(combos);
  AppendGeoQuor(root);
  return root;
}

void ModelData::AppendCounters(pugi::xml_node root) {
  // A counter still at "1" is replaced by GetMaxCritID: with 3 relationships, 2 combos and no
  // higher identifier, it becomes "6".
  if (info_[kNextCriterionInfo] == "1") info_[kNextCriterionInfo] = std::to_string(GetMaxCritID());
  AppendTextElement(root, kInfoElements[kNextCriterionInfo].name, info_[kNextCriterionInfo]);
  // Missing record identifiers are assigned before the counter is written, so the written counter
  // lies past them.
  for (const auto& record : records_) {
    if (record->TSID() == 0) record->SetTSID(GetNextTSID());
  }
  if (info_[kNextRecordInfo] == "1") info_[kNextRecordInfo] = std::to_string(GetMaxTSID());
  AppendTextElement(root, kInfoElements[kNextRecordInfo].name, info_[kNextRecordInfo]);
  if (info_[kNextTagInfo] == "1") info_[kNextTagInfo] = std::to_string(GetMaxProjectTagID());
  AppendTextElement(root, kInfoElements[kNextTagInfo].name, info_[kNextTagInfo]);
  AppendLineBreak(root);
}

void ModelData::AppendSettings(pugi::xml_node root) const {
  pugi::xml_node settings = root.append_child("Settings");
  settings.append_attribute("UseSI") = std::string(BoolText(use_si_)).c_str();
  settings.append_attribute("CheckMissing") = std::string(BoolText(check_missing_)).c_str();
  settings.append_attribute("plotpositionFF") = static_cast<int>(plotting_position_ff_);
  settings.append_attribute("plotpositionFD") = static_cast<int>(plotting_position_fd_);
  settings.append_attribute("arraysformat") = static_cast<int>(arrays_format_);
  settings.append_attribute("workingfolder") = working_folder_.c_str();
  // An empty dictionary writes no MissingDataIdentifiers element.
  if (missing_data_identifiers_->Empty()) return;
  pugi::xml_node identifiers = settings.append_child("MissingDataIdentifiers");
  for (const auto& [key, value] : *missing_data_identifiers_) {
    // Keys that are empty or all spaces are skipped. For the others, the written text is the
    // stored number, not the key.
    if (key.find_first_not_of(' ') == std::string::npos) continue;
    AppendTextElement(identifiers, "Value", fmt::format("{}", value));
  }
}

void ModelData::AppendGeoQuor(pugi::xml_node root) {
  pugi::xml_node flow_regimes = root.append_child("GeoQuor").append_child("FlowRegimes");
  for (const auto& record : records_) {
    // Only records reporting Valid get a flow regime node.
    if (record->Valid()) AppendFlowRegime(flow_regimes, *record);
  }
}

void ModelData::AppendFlowRegime(pugi::xml_node flow_regimes, const FlowRegimeRecord& record) {
  pugi::xml_node flow_regime = flow_regimes.append_child("FlowRegime");
  flow_regime.append_attribute("ID") = record.TSID();
  AppendTextElement(flow_regime, "Identifier", record.TSIdentifier());
  // Set before the lookups below, so GeoQuor copies the nodes stored for this flow regime, or
  // makes new ones when it has none.
  geo_quor_.SetCurrentFlowRegime(record.TSIdentifier());

  pugi::xml_node relationships = flow_regime.append_child("Relationships");
  for (const auto& criterion : criteria_) {
    const std::string& name = criterion->CriterionName();
    pugi::xml_node relationship = relationships.append_child("Relationship");
    relationship.append_attribute("ID") = criterion->ID();
    relationship.append_attribute("Name") = name.c_str();
    pugi::xml_node tags = relationship.append_child("Tags");
    for (const auto& tag : *criterion->GeoQueryTags()) {
      // A tag without an identifier takes the identifier of the project tag of the same name, or 0
      // when there is none. The value is kept in the tag.
      if (tag->ID() == 0) tag->SetID(FindProjectTagID(tag->Name()));
      geo_quor_.TagNode(tags, name, tag->Name(), tag->ID());
    }
    geo_quor_.RelOtherMapsNode(relationship, name);
  }

  pugi::xml_node combos = flow_regime.append_child("ComboRelationships");
  for (const auto& combo : combo_rels_) {
    const std::string& name = combo->Name();
    pugi::xml_node combo_element = combos.append_child("ComboRelationship");
    combo_element.append_attribute("ID") = combo->ID();
    combo_element.append_attribute("Name") = name.c_str();
    geo_quor_.PrimaryLayerNode(combo_element, name, combo->PrimaryLayerName());
    pugi::xml_node layers = combo_element.append_child("ConnectedLayers");
    for (const auto& layer : combo->ProjConnectedLayers()) {
      pugi::xml_node node = geo_quor_.ConnectedLayerNode(layers, name, layer->Name());
      // The layer's current action overwrites any Action the stored node carried.
      pugi::xml_attribute action = node.attribute("Action");
      if (!action) action = node.append_attribute("Action");
      action.set_value(layer->Action().c_str());
    }
    geo_quor_.ComboRelOtherMapsNode(combo_element, name);
    geo_quor_.ComboRelResultNode(combo_element, name);
  }
}

void ModelData::WriteTo(const std::filesystem::path& file_name) {
  // A project written without an explicit writer goes to disk.
  DiskFileWriter writer;
  WriteTo(file_name, writer);
}

void ModelData::WriteTo(const std::filesystem::path& file_name, FileWriter& writer) {
  AsXML(true, false);
  // The file is built with a time stamp, then its whole text is handed to ReplaceFile.
  ReplaceFile(file_name, DocumentText(project_document_), writer);
}

std::string ModelData::MakeCurrentModelDoc() {
  // Rebuilds the project document without a time stamp, then copies its root into a separate
  // document. That copy names the stylesheet by its path in the data directory rather than through
  // StylesheetHref.
  const pugi::xml_node root = AsXML(false, false);
  pugi::xml_document display;
  AppendXmlDeclaration(display);
  AppendStylesheetInstruction(display, (DataDirectory() / "report.xsl").string());
  display.append_copy(root);
  return DocumentText(display);
}

}  // namespace quor
