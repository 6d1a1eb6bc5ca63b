// The computation-arrays document of one relationship evaluated on one flow regime: the queries'
// intermediate values laid out as XML while they run.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/analysis/arrays_document_observer.h"
#include "engine/core/enumerations.h"
#include "engine/core/number_format.h"
#include "engine/store/arrays_element_reading.h"

namespace quor {

class MissingValueTest;
class QZData;

// The question asked when the arrays store cannot be opened for writing.
inline constexpr std::string_view kArraysStoreQuestionText =
    "Tolv-RKV output file cannot be opened.  It may be necessary to restart the application.";
inline constexpr std::string_view kArraysStoreQuestionTitle = "Tolv-RKV access error";

// The arrays file of a relationship on a flow regime: "Arrays" in the working folder, then the
// regime's identifier and the relationship's name joined by "_", each made safe as a file name.
std::filesystem::path ArraysFilePath(const std::string& working_folder, const std::string& ts_identifier,
                                     const std::string& criterion_name);

class ArrayDump : public ArraysDocumentObserver {
 public:
  // Builds the document with its "criterion" element for `data` (which must outlive it). The
  // stylesheet is named relative to the Arrays folder for network output or when the working folder
  // holds its own "arrays.xsl". Without `lists_days` the seasons' days and windows are only recorded
  // (Seasons), not written as elements: for arrays that go only into the store, whose records take the
  // recorded seasons, and that no one reads as a file.
  ArrayDump(const QZData& data, bool is_network_output, const std::string& working_folder, const std::string& crit_id,
            const std::string& background_image_file, bool lists_days = true);

  // The document with the season's windows in place.
  pugi::xml_document& Document();
  // Hands the document over, for a caller that keeps it after this dump is dropped; its nodes stay
  // where they are, so the recorded seasons' nodes remain its own.
  std::unique_ptr<pugi::xml_document> TakeDocument();
  pugi::xml_node Arrays() const { return arrays_; }
  // The last season's windows are put in when the document is taken (Document, TakeDocument).
  pugi::xml_node Criterion() const { return criterion_; }
  // The criterion's seasons as the store's records read them back, recorded while they were written.
  const std::vector<quor::Season>& Seasons() const { return seasons_; }
  std::vector<quor::Season> TakeSeasons() { return std::move(seasons_); }

  // Inserts the final result records, after "options" when there is one, else first.
  void InsertResults(std::span<const QZ> results);
  // Appends the comment that tells how long the evaluation took.
  void Conclude();

  void QueryOptions(int calc_type, std::optional<enuParmSelections> parm_selection) override;
  void Season(int water_year, SeasonLayout layout, std::span<const SeasonDay> days) override;
  void SeasonStatistic(const QZ& statistic, bool peak) override;
  void Trial(std::int32_t window_first_day, std::optional<float> value) override;
  void Delta(std::int32_t window_first_day, std::optional<float> delta) override;
  void SeasonResult(const QZ& result) override;
  void Annual(std::span<const AnnualValue> values) override;
  void RankedTable(const FrequencyTable& table) override;

 private:
  // Stage is the measured parameter of a change query (the data set may have no stage to show).
  bool StageSelected() const;
  bool ShowsEmpty(std::optional<float> value, SeasonLayout layout, const MissingValueTest& test) const;
  // Adds the day's elements to the season's days text.
  void AppendSeasonDay(const SeasonDay& day, SeasonLayout layout, const MissingValueTest& test);
  // Puts a finished text of the season's before `before`, or last when there is none.
  pugi::xml_node AddSeasonText(std::string_view text, pugi::xml_node before = {});
  // Adds a window's element to `text`; gives the number its text reads back as.
  static float AppendWindowText(std::string& text, std::string_view name, std::int32_t end_day,
                                std::optional<float> value);
  // Ends an element's start tag in `text`, then adds the value's text, if any, and the end tag; gives the
  // number the text reads back as.
  static float AppendValueAndEndTag(std::string& text, std::string_view name, std::optional<float> value);
  // Puts the season's trials and changes, gathered as text while the windows were given, into the
  // season where their elements would stand. A season's windows all come before its result or
  // statistic, and its trials before its changes (the change scan runs over the trials' means).
  void FinishWindows();
  // A line break before `before`, or last when there is none.
  void AddLineBreak(pugi::xml_node parent, pugi::xml_node before = {});
  // The number a window's text would read back as.
  static float ReadBackOf(std::optional<float> value) { return value ? XmlNumberReadBack(*value) : kMissingValue; }
  // The season being written, as recorded; none before the first.
  quor::Season* RecordedSeason() { return seasons_.empty() ? nullptr : &seasons_.back(); }
  void NoteMissingWaterYears();
  void AppendTableRow(pugi::xml_node table, const FrequencyTable& ranked, std::size_t row);
  void AppendExtraRow(pugi::xml_node table, const FrequencyTable& ranked);

  const QZData& data_;
  std::unique_ptr<pugi::xml_document> document_ = std::make_unique<pugi::xml_document>();
  pugi::xml_node arrays_;
  pugi::xml_node criterion_;
  pugi::xml_node season_;
  std::vector<quor::Season> seasons_;
  std::string days_text_;
  bool lists_days_ = true;
  SeasonLayout season_layout_ = SeasonLayout::kPlain;
  // The season's days text, or none for a season without days.
  pugi::xml_node days_text_node_;
  // The season's trials in the order given, with where each one's text ends, and its changes.
  std::string trials_text_;
  std::vector<std::size_t> trial_ends_;
  std::string deltas_text_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace quor
