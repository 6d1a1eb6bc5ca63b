/*
 * Builds the pugixml document of one criterion's analysis arrays: a stylesheet instruction, an
 * optional background-image instruction, and an arrays root holding a criterion element. Callers
 * then add query options, seasons with their days, trials, changes, statistics and results, annual
 * values, a ranked table and overall results, each method placing its element at a fixed position.
 * Day, trial and change elements are built as raw text and stored as processing instructions named
 * kSeasonTextInstruction. Trials and changes stay buffered until FinishWindows runs at the next
 * Season, Document or TakeDocument. Season must come first for the season methods, since they
 * write into season_; each number shown is also recorded with its read-back value through
 * RecordedSeason.
 */
#include "engine/analysis/array_dump.h"

#include <fmt/format.h>

#include <ctime>

#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/data_directory.h"
#include "engine/core/dates.h"
#include "engine/core/number_format.h"
#include "engine/model/xml_fields.h"
#include "engine/store/arrays_file_routines.h"

namespace quor {

namespace {

constexpr const char* kStylesheet = "arrays.xsl";
// Pattern given to FormatPattern for every freq attribute of a ranked table, for plain rows and
// for the requested-exceedance row.
constexpr const char* kFrequencyPattern = "#.00000";
constexpr const char* kMeanRowFrequency = "-.500";

// Inserts before `anchor`, or appends when there is none.
pugi::xml_node InsertBefore(pugi::xml_node parent, pugi::xml_node anchor, const char* name) {
  return anchor ? parent.insert_child_before(name, anchor) : parent.append_child(name);
}

void SetSelected(pugi::xml_node element) { SetAttribute(element, "sel", "-1"); }

// A day's number in the order the records take it, with its day: the first day and the last one so far.
void RecordDay(SeasonSeries& series, std::int32_t day, float value) {
  // first_day is set only while it is still unset, and last_day moves with every call: days 10,
  // 11, 12 give first 10, last 12 and three values.
  series.values.push_back(value);
  if (!series.first_day) series.first_day = day;
  series.last_day = day;
}

}  // namespace

// The file is <identifier>_<criterion>.xml inside ArraysFolder.
std::filesystem::path ArraysFilePath(const std::string& working_folder, const std::string& ts_identifier,
                                     const std::string& criterion_name) {
  // The identifier is made safe too: a regime named "Alt 1/2" would otherwise name a missing folder.
  return ArraysFolder(working_folder) /
         (SanitizeFileName(ts_identifier) + "_" + SanitizeFileName(criterion_name) + ".xml");
}

ArrayDump::ArrayDump(const QZData& data, bool is_network_output, const std::string& working_folder,
                     const std::string& crit_id, const std::string& background_image_file, bool lists_days)
    : data_(data), lists_days_(lists_days), start_(std::chrono::steady_clock::now()) {
  AppendXmlDeclaration(*document_);
  std::error_code error;
  // The error_code overload does not throw; on an error exists returns false and the
  // data-directory path is used.
  const bool local_stylesheet = std::filesystem::exists(std::filesystem::path(working_folder) / kStylesheet, error);
  // A relative "../" reference is used for network output or when the working folder has its own
  // stylesheet; otherwise the absolute path in DataDirectory is used.
  const std::string href = is_network_output || local_stylesheet ? std::string("../") + kStylesheet
                                                                 : (DataDirectory() / kStylesheet).string();
  AppendStylesheetInstruction(*document_, href);
  if (!background_image_file.empty()) {
    pugi::xml_node image = document_->append_child(pugi::node_pi);
    image.set_name("quor-background-image");
    image.set_value(background_image_file.c_str());
  }
  arrays_ = document_->append_child("arrays");
  AppendSchemaAttributes(arrays_);
  AppendGeneratedComment(arrays_);
  AddLineBreak(arrays_);
  criterion_ = arrays_.append_child("criterion");
  criterion_.append_attribute("name") = crit_id.c_str();
  criterion_.append_attribute("qzdata") = data.TSIdentifier().c_str();
  criterion_.append_attribute("project") = (data.ProjectName() + ".quor").c_str();
  criterion_.append_attribute("computed") = FormatDateTime(LocalNow()).c_str();
  AddLineBreak(arrays_);
}

pugi::xml_document& ArrayDump::Document() {
  // Buffered trials and changes are written first, so the caller sees the last season complete.
  FinishWindows();
  return *document_;
}

std::unique_ptr<pugi::xml_document> ArrayDump::TakeDocument() {
  // Ownership of the document passes to the caller, and the dump no longer holds one.
  FinishWindows();
  return std::move(document_);
}

void ArrayDump::Conclude() {
  // The time is measured from construction with the steady clock and shown with at most two
  // decimals.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  arrays_.append_child(pugi::node_comment)
      .set_value(("concluding: used " + FormatPattern(elapsed.count(), "0.##") + " seconds").c_str());
}

void ArrayDump::InsertResults(std::span<const QZ> results) {
  // Results go before the first child of criterion, or after options when QueryOptions has run,
  // since its line break follows options. Inserting each result before the same anchor keeps them
  // in the given order; without an anchor the element stays where RecordElement placed it.
  pugi::xml_node anchor = criterion_.first_child();
  if (criterion_.child("options")) anchor = anchor.next_sibling();
  for (const QZ& result : results) {
    QZ shown = result;
    // Only a frequency analysis dates its result.
    if (!shown.UseFrequency()) shown.SetDateMeaningful(false);
    pugi::xml_node element = shown.RecordElement(criterion_, "result", true);
    if (anchor) criterion_.insert_move_before(element, anchor);
  }
}

void ArrayDump::NoteMissingWaterYears() {
  const std::string missing = data_.GetAllMissingWY();
  if (!missing.empty()) SetAttribute(criterion_, "missingwy", missing);
}

// Stage counts as selected for any selection other than flow.
bool ArrayDump::StageSelected() const { return data_.ParmSelection() != psUseFlow; }

void ArrayDump::AddLineBreak(pugi::xml_node parent, pugi::xml_node before) {
  pugi::xml_node text =
      before ? parent.insert_child_before(pugi::node_pcdata, before) : parent.append_child(pugi::node_pcdata);
  text.set_value(kXmlLineBreak);
}

// --- Query options and seasons ---

void ArrayDump::QueryOptions(int calc_type, std::optional<enuParmSelections> parm_selection) {
  // options becomes the first child, and the line break goes before the old first child, so it
  // ends up between options and the earlier content; on an empty criterion both are appended.
  pugi::xml_node first = criterion_.first_child();
  pugi::xml_node options = InsertBefore(criterion_, first, "options");
  options.append_attribute("calctype") = calc_type;
  if (parm_selection) {
    // Z is written only when stage is selected and the data has stage values; otherwise Q.
    const bool flow = *parm_selection == psUseFlow || !data_.HasStageData();
    options.append_attribute("parmselection") = flow ? "Q" : "Z";
  }
  AddLineBreak(criterion_, first);
}

// An absent value is always empty. Duration layouts apply the missing-value test only while
// CheckMissing is on, and the other layouts compare exactly with kMissingValue.
bool ArrayDump::ShowsEmpty(std::optional<float> value, SeasonLayout layout, const MissingValueTest& test) const {
  if (!value) return true;
  const bool tested = layout == SeasonLayout::kDuration || layout == SeasonLayout::kDurationAndChange;
  if (tested) return data_.CheckMissing() && test.IsMissingValue(*value);
  return *value == kMissingValue;
}

void ArrayDump::AppendSeasonDay(const SeasonDay& day, SeasonLayout layout, const MissingValueTest& test) {
  // Change layouts put stage first when stage is selected; every other layout writes flow as value
  // and stage as value2.
  const bool change = layout == SeasonLayout::kChange || layout == SeasonLayout::kDurationAndChange;
  const bool stage_first = change && StageSelected();
  const std::optional<float> first = stage_first ? day.stage : day.flow;
  const std::optional<float> second = stage_first ? day.flow : day.stage;
  // A plain layout never marks days beyond the season.
  const bool beyond = day.beyond && layout != SeasonLayout::kPlain;
  std::optional<ShortDateText> date;
  if (lists_days_) date.emplace(day.day);
  // When days are listed, this builds the element text; otherwise it only computes the read-back
  // value. read_back stays kMissingValue for an empty value, so the recorded series still keeps
  // one slot for each day.
  const auto append = [&](std::string_view name, SeasonElement kind, std::optional<float> value, bool marked) {
    const bool shown = !ShowsEmpty(value, layout, test);
    float read_back = kMissingValue;
    if (lists_days_) {
      // The element as saving writes it: no text makes it an empty element.
      std::string& text = days_text_;
      text.append("<").append(name).append(" date=\"").append(date->View()).append("\"");
      if (marked) text.append(" beyond=\"true\"");
      if (shown) {
        read_back = AppendValueAndEndTag(text, name, *value);
      } else {
        text.append("/>");
      }
    } else if (shown) {
      read_back = XmlNumberReadBack(*value);
    }
    if (quor::Season* recorded = RecordedSeason()) RecordDay(recorded->Of(kind), day.day, read_back);
  };
  append("value", SeasonElement::kValue, first, beyond);
  // A change query marks only the measured parameter beyond the season.
  if (data_.HasStageData()) append("value2", SeasonElement::kValue2, second, beyond && layout != SeasonLayout::kChange);
  if (lists_days_) days_text_.append(kXmlLineBreak);
}

pugi::xml_node ArrayDump::AddSeasonText(std::string_view text, pugi::xml_node before) {
  // set_value is given the size, so the text need not be null-terminated.
  pugi::xml_node node =
      before ? season_.insert_child_before(pugi::node_pi, before) : season_.append_child(pugi::node_pi);
  node.set_name(kSeasonTextInstruction);
  node.set_value(text.data(), text.size());
  return node;
}

void ArrayDump::Season(int water_year, SeasonLayout layout, std::span<const SeasonDay> days) {
  // The previous season's trials and changes are written before season_ and days_text_node_ are
  // replaced, because FinishWindows writes into them.
  FinishWindows();
  season_ = criterion_.append_child("season");
  seasons_.push_back(quor::Season{season_, {}, {}, {}});
  season_.append_attribute("wy") = water_year;
  season_layout_ = layout;
  // One snapshot of the missing-data identifiers for the season's days.
  const MissingValueTest test = data_.MissingTest();
  for (const SeasonDay& day : days) AppendSeasonDay(day, layout, test);
  // days_text_node_ is the anchor that later trials and changes are inserted before; when no days
  // are listed it is null and they are appended.
  days_text_node_ = days_text_.empty() ? pugi::xml_node() : AddSeasonText(days_text_);
  days_text_.clear();
}

void ArrayDump::SeasonStatistic(const QZ& statistic, bool peak) {
  // A peak drops its wy attribute, and the statistic is moved to the front of the season.
  pugi::xml_node element = statistic.RecordElement(season_, peak ? "peak" : "average", false);
  if (peak) element.remove_attribute("wy");
  season_.insert_move_before(element, season_.first_child());
  // Put first, the latest peak is the one the records read.
  if (quor::Season* recorded = RecordedSeason(); recorded != nullptr && peak) recorded->peak = element;
}

void ArrayDump::Trial(std::int32_t window_first_day, std::optional<float> value) {
  float read_back = kMissingValue;
  if (lists_days_) {
    read_back = AppendWindowText(trials_text_, "trial", window_first_day, value);
    // The end offset of each trial's text lets FinishWindows cut the buffer back into single
    // trials and reverse them.
    trial_ends_.push_back(trials_text_.size());
  } else {
    read_back = ReadBackOf(value);
  }
  // Each trial goes first, so the records, reading them in reverse, take them in the order given.
  if (quor::Season* recorded = RecordedSeason()) {
    RecordDay(recorded->Of(SeasonElement::kTrial), window_first_day, read_back);
  }
}

void ArrayDump::Delta(std::int32_t window_first_day, std::optional<float> delta) {
  float read_back = kMissingValue;
  if (lists_days_) {
    read_back = AppendWindowText(deltas_text_, "delta", window_first_day, delta);
    // Change texts stay in the order given, each followed by its own line break.
    deltas_text_.append(kXmlLineBreak);
  } else {
    read_back = ReadBackOf(delta);
  }
  // Each change goes after the ones before it, so the records, reading them in reverse, take them last
  // given first.
  if (quor::Season* recorded = RecordedSeason()) {
    SeasonSeries& series = recorded->Of(SeasonElement::kDelta);
    // Values are inserted at the front, so first_day follows the newest window and last_day keeps
    // the first one: changes at days 100, 110, 120 give values [v120, v110, v100], first_day 120
    // and last_day 100.
    series.values.insert(series.values.begin(), read_back);
    series.first_day = window_first_day;
    if (!series.last_day) series.last_day = window_first_day;
  }
}

float ArrayDump::AppendWindowText(std::string& text, std::string_view name, std::int32_t end_day,
                                  std::optional<float> value) {
  text.append("<").append(name).append(" end=\"").append(ShortDateText(end_day).View()).append("\"");
  // Without a value the element still has its end tag, as one whose text is empty.
  return AppendValueAndEndTag(text, name, value);
}

// This closes the start tag and writes the number through XmlNumberText. It returns what that text
// reads back as, so the records hold the written precision; an absent value leaves the element
// text empty and returns kMissingValue.
float ArrayDump::AppendValueAndEndTag(std::string& text, std::string_view name, std::optional<float> value) {
  text.append(">");
  float read_back = kMissingValue;
  if (value) {
    const XmlNumberText number(*value);
    text.append(number.View());
    read_back = number.ReadBack();
  }
  text.append("</").append(name).append(">");
  return read_back;
}

void ArrayDump::FinishWindows() {
  if (trial_ends_.empty() && deltas_text_.empty()) return;
  // The changes stand before the trials, the latest trial first, and both before the days.
  if (!deltas_text_.empty()) AddSeasonText(deltas_text_, days_text_node_);
  if (!trial_ends_.empty()) {
    std::string latest_first;
    latest_first.reserve(trials_text_.size());
    // Trial k spans [trial_ends_[k-1], trial_ends_[k]). With ends {5, 12, 20}, the slices [12,20),
    // [5,12) and [0,5) are appended in that order.
    for (std::size_t trial = trial_ends_.size(); trial-- > 0;) {
      const std::size_t begin = trial == 0 ? 0 : trial_ends_[trial - 1];
      latest_first.append(trials_text_, begin, trial_ends_[trial] - begin);
    }
    AddSeasonText(latest_first, days_text_node_);
    // Each trial's line break went last in the season.
    std::string line_breaks;
    for (std::size_t trial = 0; trial < trial_ends_.size(); ++trial) line_breaks += kXmlLineBreak;
    season_.append_child(pugi::node_pcdata).set_value(line_breaks.data(), line_breaks.size());
  }
  // Clearing the buffers lets the next season start empty and stops a second call from inserting
  // the same text again.
  trials_text_.clear();
  trial_ends_.clear();
  deltas_text_.clear();
}

void ArrayDump::SeasonResult(const QZ& result) {
  // The result becomes the season's first child, ahead of any earlier statistics.
  pugi::xml_node element = InsertBefore(season_, season_.first_child(), "result");
  // Put first, the latest result is the one the records read.
  if (quor::Season* recorded = RecordedSeason()) recorded->result = element;
  const bool change = season_layout_ == SeasonLayout::kChange || season_layout_ == SeasonLayout::kDurationAndChange;
  const bool stage_first = change && StageSelected();
  const bool check = data_.CheckMissing();
  // The text is empty when stage is asked for without stage data, or when CheckMissing is on and
  // the value's missing flag is set.
  const auto text_of = [&](bool stage) -> std::string {
    if (stage && !data_.HasStageData()) return {};
    const bool flagged = stage ? result.HasMissingDataZ() : result.HasMissingDataQ();
    // A plain change query shows the measured stage whatever its missing flag.
    const bool tested = !(stage_first && stage && season_layout_ == SeasonLayout::kChange);
    if (check && flagged && tested) return {};
    return FormatXmlNumber(stage ? result.Z() : result.Q());
  };
  const auto append = [&](const char* name, bool stage) {
    pugi::xml_node value = element.append_child(name);
    // A date is written only when DateMeaningful is set; InsertResults clears it for analyses that
    // do not use frequency.
    if (result.DateMeaningful()) value.append_attribute("date") = ShortDateText(result.DayNumber()).c_str();
    value.text() = text_of(stage).c_str();
  };
  // val1 holds stage in change layouts with stage selected, and flow otherwise; val2 holds the
  // other parameter, and only when there is stage data.
  append("val1", stage_first);
  if (data_.HasStageData()) append("val2", !stage_first);
}

void ArrayDump::Annual(std::span<const AnnualValue> values) {
  // Each value gets its date and water year; its number is left out only when CheckMissing is on
  // and the value is flagged as missing. A line break follows each value pair.
  pugi::xml_node annual = criterion_.append_child("annual");
  const bool check = data_.CheckMissing();
  for (const AnnualValue& value : values) {
    const auto append = [&](const char* name, bool missing, float number) {
      pugi::xml_node element = annual.append_child(name);
      element.append_attribute("date") = ShortDateText(value.day).c_str();
      element.append_attribute("wy") = value.water_year;
      if (!(check && missing)) element.text() = XmlNumberText(number).c_str();
    };
    append("value", value.record.HasMissingDataQ(), value.record.Q());
    if (data_.HasStageData()) append("value2", value.record.HasMissingDataZ(), value.record.Z());
    AddLineBreak(annual);
  }
  NoteMissingWaterYears();
}

// --- The ranked table ---

void ArrayDump::AppendTableRow(pugi::xml_node table, const FrequencyTable& ranked, std::size_t row) {
  const FrequencyTableRow& value = ranked.rows[row];
  pugi::xml_node element = value.value.RecordElement(table, "value", false);
  // Duration tables keep the date that RecordElement writes.
  if (!ranked.duration) {
    // A frequency table shows the water year of the season each value came from.
    element.remove_attribute("date");
    SetAttribute(element, "wy", std::to_string(value.season_water_year));
  }
  element.append_attribute("rank") = value.rank;
  element.append_attribute("freq") = FormatPattern(value.freq, kFrequencyPattern).c_str();
  // When the extra row follows a moved row and belongs right after this one, the break goes before
  // this element instead of after it: with extra_row_before 3, row 2's break comes ahead of row 2.
  const bool moved = ranked.extra_row && ranked.extra_row_follows_moved_row && ranked.extra_row_before == row + 1;
  // The matching row of a lookup goes behind its own line break, with the lookup row after it.
  AddLineBreak(table, moved ? element : pugi::xml_node());
  // The selected row gets sel="-1" and an extra line break after it.
  if (ranked.selected_row == row) {
    SetSelected(element);
    AddLineBreak(table);
  }
}

void ArrayDump::AppendExtraRow(pugi::xml_node table, const FrequencyTable& ranked) {
  const QZ& record = *ranked.extra_row;
  pugi::xml_node element;
  switch (ranked.request) {
    case frqMean:
      element = record.RecordElement(table, "value", false);
      SetAttribute(element, "wy", "");
      SetAttribute(element, "date", "");
      SetAttribute(element, "rank", "");
      SetAttribute(element, "freq", kMeanRowFrequency);
      break;
    case frqLookup:
      element = record.RecordElement(table, "value", true);
      SetAttribute(element, "wy", "");
      // A lookup row shows the data's flow lookup value in its q child.
      element.child("q").text() = FormatXmlNumber(data_.FlowLookupValue()).c_str();
      SetAttribute(element, "rank", "");
      break;
    default:
      element = record.RecordElement(table, "value", false);
      element.remove_attribute("date");
      // The water year is kept only for the California plotting position.
      if (ranked.plotting_position != ppCalifornia) element.remove_attribute("wy");
      SetAttribute(element, "freq", FormatPattern(ranked.requested_exceedance, kFrequencyPattern));
      break;
  }
  SetSelected(element);
  AddLineBreak(table);
}

void ArrayDump::RankedTable(const FrequencyTable& ranked) {
  // The table goes before the first season, or is appended when there is no season yet.
  pugi::xml_node table =
      InsertBefore(criterion_, criterion_.child("season"), ranked.duration ? "duranalysis" : "freqanalysis");
  table.append_attribute("pp") = static_cast<int>(ranked.plotting_position);
  if (ranked.request == frqMean) table.append_attribute("mean") = "true";
  if (ranked.request == frqLookup) table.append_attribute("lookup") = "true";
  for (std::size_t row = 0; row < ranked.rows.size(); ++row) {
    // The extra row is written just before the row at extra_row_before; an index at or past the
    // end, such as 10 for ten rows, puts it after all rows.
    if (ranked.extra_row && ranked.extra_row_before == row) AppendExtraRow(table, ranked);
    AppendTableRow(table, ranked, row);
  }
  if (ranked.extra_row && ranked.extra_row_before >= ranked.rows.size()) AppendExtraRow(table, ranked);
  NoteMissingWaterYears();
}

}  // namespace quor
