/*
 * Implements the project document's lists, settings and identifier counters; reading and writing
 * the project file are implemented separately. Records, relationships and combo relationships are
 * held as shared pointers in vectors, and callers address them by 1-based index. The helpers at
 * the top of the file do the range checking, name listing, next-identifier computation and removal
 * for every list. The next relationship, record and tag identifiers are kept as text in slots 4 to
 * 6 of `info_`. Every counter read or advance parses that text again, and relationships and combo
 * relationships draw from one shared counter.
 */
#include "engine/model/model_data.h"

#include <algorithm>

#include "engine/core/conversions.h"
#include "engine/core/data_directory.h"
#include "engine/core/error.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

// Maps a 1-based index onto the vector. For a list of 3, index 3 gives element 2, while 0, a
// negative index or 4 raises SubscriptOutOfRange.
template <typename List>
const typename List::value_type& ItemAt(const List& list, std::int32_t index) {
  if (index < 1 || index > static_cast<std::int32_t>(list.size())) Raise(ErrorId::SubscriptOutOfRange);
  return list[static_cast<std::size_t>(index - 1)];
}

// Returns one name per entry in list order and keeps duplicates.
template <typename List, typename NameOf>
std::vector<std::string> NamesOf(const List& list, NameOf name_of) {
  std::vector<std::string> names;
  for (const auto& item : list) names.push_back(name_of(*item));
  return names;
}

// Largest identifier + 1; 1 for an empty list.
template <typename List, typename IdOf>
std::int16_t NextAfterLargest(const List& list, IdOf id_of) {
  // Starting at 0 means an empty list, or one holding only zero or negative identifiers, gives 1.
  // Identifiers {3, 7} give 8. Reaching 32767 raises, because the next value would not fit in 16
  // bits.
  std::int32_t largest = 0;
  for (const auto& item : list) largest = std::max<std::int32_t>(largest, id_of(*item));
  if (largest >= INT16_MAX) Raise(ErrorId::Overflow);
  return static_cast<std::int16_t>(largest + 1);
}

// Compares the shared pointers, so only entries pointing at that very object go. An object that is
// not in the list leaves it unchanged.
template <typename List, typename Item>
void RemoveEveryEntryOf(List& list, const Item& item) {
  std::erase_if(list, [&](const auto& entry) { return entry == item; });
}

// Lists entries up to, but not including, the one whose object is `up_to`. When `up_to` matches no
// entry, every entry is listed.
template <typename List, typename Item, typename NameOf>
void Populate(ListControl& list_control, const List& list, const Item* up_to, NameOf name_of) {
  list_control.Clear();
  for (std::size_t position = 0; position < list.size() && list[position].get() != up_to; ++position) {
    list_control.AddItem(name_of(*list[position]));
    // The data stored is the 1-based position used by the ByIndex methods. It is set at the
    // control's index for the new entry, which need not equal the position.
    list_control.SetItemData(list_control.NewIndex(), static_cast<std::int32_t>(position + 1));
  }
}

}  // namespace

// Because the first record is marked reference, ReferenceTimeSeriesRecord gives 1. The empty
// element gives ConfTrackDesc a node to return before any file is read.
ModelData::ModelData() {
  records_.push_back(std::make_shared<FlowRegimeRecord>());
  records_.front()->SetIsReference(true);
  conf_track_desc_.append_child("ConfTrackDesc");
}

const std::string& ModelData::Info(int index) const {
  // Info slots are 0-based (0 to 6), unlike the 1-based lists.
  if (index < 0 || index >= static_cast<int>(info_.size())) Raise(ErrorId::SubscriptOutOfRange);
  return info_[static_cast<std::size_t>(index)];
}

void ModelData::SetInfo(int index, std::string text) {
  if (index < 0 || index >= static_cast<int>(info_.size())) Raise(ErrorId::SubscriptOutOfRange);
  info_[static_cast<std::size_t>(index)] = std::move(text);
}

std::string ModelData::FileProperty(int index) const {
  // Only index 0 is accepted, and it always gives empty text.
  if (index != 0) Raise(ErrorId::InvalidArgument);
  return {};
}

void ModelData::SetMissingDataIdentifiers(std::shared_ptr<MissingDataDictionary> identifiers) {
  missing_data_identifiers_ = std::move(identifiers);
}

std::filesystem::path ModelData::ShellExePathname() const {
  // The bin folder is a sibling of the engine library's folder: a library folder ending in lib
  // gives ../bin/quor.
  return EngineLibraryDirectory().parent_path() / "bin" / "quor";
}

// --- Flow regime records

FlowRegimeRecord& ModelData::QZData(std::int16_t index) {
  // Index 0 or below raises. Otherwise default records are appended until the count reaches
  // `index`: with 2 records, QZData(5) adds three. This is why every setter below can create
  // records.
  if (index < 1) Raise(ErrorId::SubscriptOutOfRange);
  while (TimeSeriesRecordFileCount() < index) records_.push_back(std::make_shared<FlowRegimeRecord>());
  return *records_[static_cast<std::size_t>(index - 1)];
}

// Never grows the list, so each getter raises for a record that does not exist yet.
FlowRegimeRecord& ModelData::ExistingRecord(std::int16_t index) const { return *ItemAt(records_, index); }

std::string ModelData::TimeSeriesRecordFile(std::int16_t index) const { return ExistingRecord(index).TSRecordFile(); }

void ModelData::SetTimeSeriesRecordFile(std::int16_t index, std::string file) {
  QZData(index).SetTSRecordFile(std::move(file));
}

std::string ModelData::TimeSeriesIdentifier(std::int16_t index) const { return ExistingRecord(index).TSIdentifier(); }

void ModelData::SetTimeSeriesIdentifier(std::int16_t index, std::string identifier) {
  QZData(index).SetTSIdentifier(std::move(identifier));
}

std::string ModelData::TimeSeriesID(std::int16_t index) const { return std::to_string(ExistingRecord(index).TSID()); }

void ModelData::SetTimeSeriesID(std::int16_t index, std::string_view id) {
  // The text is converted before the record is looked up, so a conversion that raises leaves the
  // list at its old length.
  const std::int16_t value = IntegerFromField(id, "ID");
  QZData(index).SetTSID(value);
}

// Reading the active flag goes through QZData and may grow the list. Setting it goes through
// ExistingRecord and raises for a missing record.
bool ModelData::TimeSeriesRecordActive(std::int16_t index) { return QZData(index).Active(); }

void ModelData::SetTimeSeriesRecordActive(std::int16_t index, bool active) { ExistingRecord(index).SetActive(active); }

std::int16_t ModelData::ReferenceTimeSeriesRecord() const {
  const auto found = std::find_if(records_.begin(), records_.end(), [](const auto& r) { return r->IsReference(); });
  // Gives the first flagged record, or 0 when none is flagged, for example after the reference
  // record was deleted.
  return found == records_.end() ? 0 : static_cast<std::int16_t>(found - records_.begin() + 1);
}

void ModelData::SetReferenceTimeSeriesRecord(std::int16_t index) {
  for (std::size_t position = 0; position < records_.size(); ++position) {
    // Clears the flag on every other record. An index outside 1..count clears all of them, and
    // ReferenceTimeSeriesRecord then gives 0.
    records_[position]->SetIsReference(static_cast<std::int32_t>(position + 1) == index);
  }
}

void ModelData::TimeSeriesDelete(std::int16_t index) {
  // Called only for its range check, so a bad index raises before erase.
  ExistingRecord(index);
  records_.erase(records_.begin() + (index - 1));
}

// --- Relationships

const std::shared_ptr<quor::Criterion>& ModelData::CriterionByIndex(std::int32_t index) const {
  return ItemAt(criteria_, index);
}

std::vector<std::string> ModelData::CriterionNames() const {
  return NamesOf(criteria_, [](const quor::Criterion& c) { return c.CriterionName(); });
}

std::shared_ptr<quor::Criterion> ModelData::Criterion(std::string_view name) const {
  // A linear search with exact, case-sensitive comparison; the first match wins.
  const auto found =
      std::find_if(criteria_.begin(), criteria_.end(), [&](const auto& c) { return c->CriterionName() == name; });
  return found == criteria_.end() ? nullptr : *found;
}

std::shared_ptr<quor::Criterion> ModelData::AddNewCriterion() {
  auto criterion = std::make_shared<quor::Criterion>();
  criteria_.push_back(criterion);
  return criterion;
}

std::int32_t ModelData::AddCriterion(std::shared_ptr<quor::Criterion> criterion) {
  criteria_.push_back(std::move(criterion));
  // The new count is also the 1-based index of the entry just added.
  return CriterionCount();
}

void ModelData::RemoveCriterion(const std::shared_ptr<quor::Criterion>& criterion) {
  RemoveEveryEntryOf(criteria_, criterion);
}

// --- Combo relationships

const std::shared_ptr<ProjComboRel>& ModelData::ComboRelByIndex(std::int32_t index) const {
  return ItemAt(combo_rels_, index);
}

std::vector<std::string> ModelData::ComboRelNames() const {
  return NamesOf(combo_rels_, [](const ProjComboRel& c) { return c.Name(); });
}

std::shared_ptr<ProjComboRel> ModelData::ComboRel(std::string_view name) const {
  const auto found =
      std::find_if(combo_rels_.begin(), combo_rels_.end(), [&](const auto& c) { return c->Name() == name; });
  return found == combo_rels_.end() ? nullptr : *found;
}

std::shared_ptr<ProjComboRel> ModelData::AddNewComboRel() {
  auto combo = std::make_shared<ProjComboRel>();
  combo_rels_.push_back(combo);
  return combo;
}

std::int32_t ModelData::AddComboRel(std::shared_ptr<ProjComboRel> combo) {
  combo_rels_.push_back(std::move(combo));
  return ComboRelCount();
}

void ModelData::RemoveComboRel(const std::shared_ptr<ProjComboRel>& combo) { RemoveEveryEntryOf(combo_rels_, combo); }

void ModelData::ComboRenameLayers(std::string_view old_name, std::string_view new_name) {
  for (const auto& combo : combo_rels_) combo->RenameLayer(old_name, new_name);
}

void ModelData::ComboDeleteLayers(std::string_view name) {
  for (const auto& combo : combo_rels_) combo->DeleteLayer(name);
}

// --- Project tags

std::shared_ptr<ProjectTag> ModelData::AddNewProjectTag() {
  auto tag = std::make_shared<ProjectTag>();
  project_tags_.push_back(tag);
  return tag;
}

void ModelData::RemoveProjectTag(const std::shared_ptr<ProjectTag>& tag) { RemoveEveryEntryOf(project_tags_, tag); }

std::int16_t ModelData::FindProjectTagID(std::string_view name) const {
  const auto found =
      std::find_if(project_tags_.begin(), project_tags_.end(), [&](const auto& t) { return t->Name() == name; });
  return found == project_tags_.end() ? 0 : (*found)->ID();
}

// --- Identifier counters

std::int16_t ModelData::CounterValue(int info_index, std::string_view when_empty) {
  // An empty counter is filled in place with its default before it is parsed, so reading a counter
  // can change `info_`.
  std::string& counter = info_[static_cast<std::size_t>(info_index)];
  if (counter.empty()) counter = when_empty;
  return IntegerFromField(counter, "Info");
}

// Raises a counter that lags behind identifiers already handed out, so that none is handed out twice.
void ModelData::KeepCounterAbove(int info_index, std::string_view when_empty, std::int32_t lowest) {
  std::string& counter = info_[static_cast<std::size_t>(info_index)];
  const std::string_view value = counter.empty() ? when_empty : std::string_view(counter);
  // Replaces the counter when it is not numeric or lies below `lowest`: "3" with lowest 8 becomes
  // "8". An empty counter whose default already suffices stays empty.
  if (!IsNumeric(value) || LeadingNumber(value) < lowest) counter = std::to_string(lowest);
}

std::int16_t ModelData::NextUnusedCritID() const {
  // Relationships and combo relationships share one identifier space, so the larger next value
  // wins. Criteria up to 4 and combos up to 9 give 10.
  return std::max(NextAfterLargest(criteria_, [](const quor::Criterion& c) { return c.ID(); }),
                  NextAfterLargest(combo_rels_, [](const ProjComboRel& c) { return c.ID(); }));
}

// Relationships and combo relationships without an identifier draw one from the shared counter.
void ModelData::AssignMissingCritIDs() {
  const bool any_missing =
      std::any_of(criteria_.begin(), criteria_.end(), [](const auto& c) { return c->ID() == 0; }) ||
      std::any_of(combo_rels_.begin(), combo_rels_.end(), [](const auto& c) { return c->ID() == 0; });
  // Returns with the counter untouched when every item already has an identifier.
  if (!any_missing) return;
  // The counter is raised first so that new identifiers cannot repeat existing ones. With
  // identifiers up to 6 and a counter of "2", the missing ones get 7, 8 and so on.
  KeepCounterAbove(kNextCriterionInfo, "1", NextUnusedCritID());
  for (const auto& criterion : criteria_) {
    if (criterion->ID() == 0) criterion->SetID(GetNextCritID());
  }
  for (const auto& combo : combo_rels_) {
    if (combo->ID() == 0) combo->SetID(GetNextCritID());
  }
}

std::int16_t ModelData::GetNextCritID() {
  // Hands out the current value and stores the value plus one. 32767 raises before the increment.
  const std::int16_t next = CounterValue(kNextCriterionInfo, "1");
  if (next == INT16_MAX) Raise(ErrorId::Overflow);
  info_[kNextCriterionInfo] = std::to_string(next + 1);
  return next;
}

std::int16_t ModelData::GetNextTSID() {
  // Record identifiers default to 2 when the counter is empty, rather than 1.
  const std::int16_t next = CounterValue(kNextRecordInfo, "2");
  if (next == INT16_MAX) Raise(ErrorId::Overflow);
  info_[kNextRecordInfo] = std::to_string(next + 1);
  return next;
}

// Only reads the counter and never advances it; the caller advances it with
// UpdateNextProjectTagID, which always returns 0.
std::int16_t ModelData::GetNextProjectTagID() { return CounterValue(kNextTagInfo, "1"); }

std::int16_t ModelData::UpdateNextProjectTagID(std::int16_t next) {
  info_[kNextTagInfo] = std::to_string(next);
  return 0;
}

std::int16_t ModelData::GetMaxCritID() const {
  // The count alone would hand out a taken identifier once relationships have been deleted.
  const std::int32_t by_count = CriterionCount() + ComboRelCount() + 1;
  // With 3 relationships and 2 combos the count gives 6, but an identifier of 9 in use raises the
  // result to 10.
  const std::int32_t next = std::max<std::int32_t>(by_count, NextUnusedCritID());
  if (next > INT16_MAX) Raise(ErrorId::Overflow);
  return static_cast<std::int16_t>(next);
}

std::int16_t ModelData::GetMaxComboID() const {
  // Looks only at combo relationships, unlike GetMaxCritID.
  return NextAfterLargest(combo_rels_, [](const ProjComboRel& c) { return c.ID(); });
}

std::int16_t ModelData::GetMaxProjectTagID() const {
  return NextAfterLargest(project_tags_, [](const ProjectTag& t) { return t.ID(); });
}

std::int16_t ModelData::GetMaxTSID() const {
  return NextAfterLargest(records_, [](const FlowRegimeRecord& r) { return r.TSID(); });
}

// --- Lists for the editor

void ModelData::PopulateCombobox(ListControl& list, const quor::Criterion* up_to) const {
  // The relationship names come from CriterionName; the combo list below uses Name.
  Populate(list, criteria_, up_to, [](const quor::Criterion& c) { return c.CriterionName(); });
}

void ModelData::PopulateProjComboRelbox(ListControl& list, const ProjComboRel* up_to) const {
  Populate(list, combo_rels_, up_to, [](const ProjComboRel& c) { return c.Name(); });
}

// Each of these three raises MemberNotSupported naming the member.
std::string ModelData::ErrorMessage() const { Raise(ErrorId::MemberNotSupported, "ErrorMessage"); }

std::string ModelData::LastOutputXMLFilename() const { Raise(ErrorId::MemberNotSupported, "LastOutputXMLFilename"); }

void ModelData::Refresh() { Raise(ErrorId::MemberNotSupported, "Refresh"); }

}  // namespace quor
