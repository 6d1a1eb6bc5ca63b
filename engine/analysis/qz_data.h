// One flow regime's data set for a compute: the record it was built from, its daily flow and stage
// series, and the state the queries run under.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "engine/analysis/arrays_document_observer.h"
#include "engine/analysis/daily_series.h"
#include "engine/analysis/missing_value_test.h"
#include "engine/analysis/qz.h"
#include "engine/analysis/ranked_sample.h"
#include "engine/analysis/rating_table.h"
#include "engine/analysis/scan_start.h"
#include "engine/analysis/series_totals.h"
#include "engine/analysis/text_series_file.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/core/ordered_dictionary.h"
#include "engine/model/flow_regime_record.h"
#include "engine/model/month_day.h"
#include "engine/model/typ_duration_spec.h"
#include "engine/store/arrays_element_reading.h"
#include "engine/store/typ_pathname.h"

namespace quor {

class ArrayDump;
class ArraysStoreWrites;
class Notifier;
struct PairedDataRecord;
class TolvRkvFile;

// Water years found missing, in the order they were found.
using MissingWaterYears = OrderedDictionary<std::int32_t, std::monostate>;

// The water-year texts of a relationship's time-series selection, as the data summary shows them.
struct WaterYearSelection {
  std::string from;
  std::string to;
  std::string individual;
};

// A finished arrays document, and the arrays file it is to be saved as (empty when none).
struct ClosedArrays {
  // Shared with the store write still reading it on a second thread, if any.
  std::shared_ptr<pugi::xml_document> document;
  std::filesystem::path file;
  // Its seasons as recorded while it was built, shared in the same way.
  std::shared_ptr<const std::vector<Season>> seasons;
};

class QZData {
 public:
  QZData() = default;
  // A data set of a copy of the record, its series labels taken from the record's store locations.
  explicit QZData(FlowRegimeRecord record);

  // --- Flow regime record ---
  // The data set's own copy of the record it was built from: nothing done to the data set reaches the
  // document's record.
  const FlowRegimeRecord& Record() const { return record_; }
  const std::string& TSIdentifier() const { return record_.TSIdentifier(); }
  const std::string& SourceName() const { return record_.SourceName(); }
  bool IsReference() const { return record_.IsReference(); }
  // Reads the record from a "FileLocations" element and takes the series labels from its store locations.
  void ReadSpecsFrom(pugi::xml_node file_location);
  // Entries of an older interface: they raise.
  [[noreturn]] void ReadFromFile(std::string_view input_pathname);
  [[noreturn]] void ReadFromRKV(std::string_view rkv_file_name, std::string_view a_part, std::string_view b_part,
                                std::string_view f_part, SerialDate start_date, SerialDate end_date);

  // --- Settings ---
  bool HasStageData() const { return has_stage_data_; }
  bool HasRatingCurve() const { return has_rating_curve_; }
  const std::string& DataLabel1() const { return data_label1_; }
  const std::string& DataLabel2() const { return data_label2_; }
  // Shared with the project document; none reads as no identifiers.
  const std::shared_ptr<MissingIdentifierDictionary>& MissingDataIdentifiers() const { return identifiers_; }
  void SetMissingDataIdentifiers(std::shared_ptr<MissingIdentifierDictionary> identifiers) {
    identifiers_ = std::move(identifiers);
    totals_.reset();
  }
  const std::string& ProjectName() const { return project_name_; }
  void SetProjectName(std::string name) { project_name_ = std::move(name); }
  bool UseSI() const { return use_si_; }
  void SetUseSI(bool use_si) { use_si_ = use_si; }
  bool CheckMissing() const { return check_missing_; }
  void SetCheckMissing(bool check) {
    check_missing_ = check;
    totals_.reset();
  }
  float EcoValue() const { return eco_value_; }
  void SetEcoValue(float value) { eco_value_ = value; }

  // --- Series ---
  // Reads the series from the record file (a store when its name ends in ".rkv", else text); CopyToStores
  // then keeps their copies. A text record already being read elsewhere with this data set's missing-data
  // settings is taken from `text_read` (valid) where it would otherwise be read.
  void ReadSeries(std::future<TextSeries> text_read = {});
  // Copies the series read and the rating table worked out since into the arrays store of
  // `working_folder` and into `output_rkv_file` ("" for none): one transaction per store, and none in a
  // store that holds them all as they are.
  void CopyToStores(const std::string& working_folder, const std::string& output_rkv_file);
  // What the last ReadSeries read without refusing but the user should hear of (file and line in each).
  const std::vector<std::string>& ReadingWarnings() const { return reading_warnings_; }
  const DailySeries& FlowSeries() const { return flow_; }
  // Empty without stage data.
  const DailySeries& StageSeries() const { return stage_; }
  std::int32_t FirstDay() const { return flow_.first_day; }
  std::int32_t LastDay() const { return flow_.LastDay(); }
  // Replaces both series (an empty stage series means none); they must span the same days.
  void SetSeries(DailySeries flow, DailySeries stage);
  // Running totals of the series, made at the first call after the series or the missing-data settings
  // change: every relationship's windows on this data set share them. Shared, so that a holder keeps
  // them whatever the data set is set to meanwhile.
  std::shared_ptr<const SeriesTotals> Totals() const;

  // --- Missing values ---
  // A snapshot of the missing-value test for one pass over many values.
  MissingValueTest MissingTest() const { return MissingValueTest(identifiers_.get()); }
  bool IsMissingValue(std::string_view text) const { return MissingTest().IsMissingText(text); }
  bool IsMissingValue(float value) const { return MissingTest().IsMissingValue(value); }
  // Replaces by -901 every value of the days whose text is exactly an identifier.
  void MarkIdentifiers(DailySeries& series, std::int32_t from, std::int32_t to) const;
  // Whether any flow (and, with stage data, any stage) of the days is missing; none without
  // missing-data checking.
  MissingFlags ScanMissing(std::int32_t from, std::int32_t to) const;
  // True when a day lies outside the series or a value of the days is missing.
  bool AnyMissingInRange(const DailySeries& series, std::int32_t from, std::int32_t to) const;

  // --- Bounds ---
  // The whole record and the whole water year.
  void ClearBounds();
  // Gives both ends their water-year association (on the caller's objects too) and keeps copies.
  void SetSeasonBounds(MonthDay& season_from, MonthDay& season_to);
  // Numeric texts replace the first or last water year; look-back and look-forward days may raise
  // the last water year by one each.
  void SetWaterYearBounds(std::string_view first_year, std::string_view last_year, std::int32_t look_back,
                          std::int32_t look_forward);
  // The water year whose season holds the record's day. Inline for a day of the water year last looked
  // up, as every record of a result set asks in turn.
  int SeasonWaterYear(const QZ& record) const {
    if (record.DateMeaningful()) {
      const std::int32_t day = record.DayNumber();
      const SeasonYearMemo& memo = season_year_memo_;
      if (day >= memo.first_day && day < memo.end_day) {
        return day < memo.season_start ? memo.water_year - 1 : memo.water_year;
      }
    }
    return LookUpSeasonWaterYear(record);
  }
  // Whether that water year was found missing; no lookup while none was.
  bool InMissingWaterYear(const QZ& record) const {
    return !missing_wy_.Empty() && missing_wy_.Exists(SeasonWaterYear(record));
  }
  int FirstWaterYear() const { return first_wy_; }
  int LastWaterYear() const { return last_wy_; }
  const MonthDay& SeasonFrom() const { return season_from_; }
  const MonthDay& SeasonTo() const { return season_to_; }
  bool SingleDaySeason() const { return single_day_season_; }
  // First and last day numbers of the season in water year `water_year`.
  std::int32_t SeasonStartDay(int water_year) const;
  std::int32_t SeasonEndDay(int water_year) const;

  // --- Missing water years and the query state ---
  MissingWaterYears& MissingWY() { return missing_wy_; }
  const MissingWaterYears& MissingWY() const { return missing_wy_; }
  // The missing water years joined by ", ".
  std::string GetAllMissingWY() const;
  // Marks the water years of missing records and counts the valid ones.
  std::int32_t SetMissingWYFromQZIn(const QZArray& records, bool exceedance_is_freq);
  enuParmSelections ParmSelection() const { return parm_selection_; }
  void SetParmSelection(enuParmSelections selection) { parm_selection_ = selection; }
  enuFreqCalcTypes FreqCalcType() const { return freq_calc_type_; }
  void SetFreqCalcType(enuFreqCalcTypes type) { freq_calc_type_ = type; }

  // --- Result elements ---
  // Appends "dataset" (identifier and reference flag) to `parent`.
  pugi::xml_node NewOutputTSElt(pugi::xml_node parent, bool is_ref) const;
  // Appends the "DataSet" element of the data summary to `parent`; none when it cannot be built.
  pugi::xml_node GetDataSetSummaryDump(pugi::xml_node parent, enuTsSpecType spec_type, std::string_view crit_name,
                                       std::int32_t valid_wy, const WaterYearSelection& selection) const;

  // --- Numbers ---
  // Rounds a half up on the decimal digits of the value; a value that is not finite is returned as is.
  static float RoundIt(float number, int decimal_places = 0);
  // Straight-line interpolation of y at x between (x0, y0) and (x1, y1).
  float LinearInterpolate(float x0, float x1, float y0, float y1, float x);

  // --- Rating curve ---
  // Works the table out from the series, for CopyToStores to keep; nothing for a data set without stage
  // data or whose stage comes from a stored curve.
  void WorkOutRatingTable();
  const RatingTable& Rating() const { return rating_; }
  float StageOfFlow(float flow) const { return RatingLookup(rating_.flows, rating_.stages, flow); }
  float FlowOfStage(float stage) const { return RatingLookup(rating_.stages, rating_.flows, stage); }

  // --- Computation-arrays document ---
  // The document of the relationship being evaluated, or none.
  ArraysDocumentObserver* ArraysDocument() const { return arrays_document_.get(); }
  void SetArraysDocument(std::unique_ptr<ArraysDocumentObserver> document) { arrays_document_ = std::move(document); }
  void DropArraysDocument() { arrays_document_.reset(); }
  // Opens a new document for relationship `crit_id` (replacing one still open). Without `lists_days`
  // the document leaves out the seasons' days and windows, which only the store's records take.
  void StartArrayDump(bool is_network_output, const std::string& working_folder, const std::string& crit_id,
                      const std::string& background_image_file, bool lists_days = true);
  // Inserts the final results; their dates show only for a frequency analysis. The records are not changed.
  void InsertResultsInDump(const QZArray& results);
  // Finishes the open document, writes it into the arrays store as `array_format` says, and into
  // `output_rkv_file` when named; then closes it and hands the finished document over (none when no
  // document was open), naming the arrays file it is to be saved as when the format has one. The
  // records go into `relationship_store`, the store held for the relationship's transaction, or into a
  // transaction of their own when none is given. `notifier` is asked what to do when the arrays store
  // cannot be written; after Abort no file is named and nothing else is written.
  ClosedArrays CloseArrayDump(const std::string& working_folder_name, const std::string& analysis_code,
                              enuArraysFormat array_format, const std::string& output_rkv_file, Notifier& notifier,
                              ArraysStoreWrites* relationship_store = nullptr);
  // Saves the arrays file of a closed document, once, after the comparison: with `with_eco_value`, as
  // loaded (AsLoaded) with EcoValue on its result (the file then without its line breaks, as it always
  // was once it carried the eco value). The document is only read, so the store write of its records may
  // still run. Nothing when no file is named. Raises when the file cannot be saved.
  void SaveArraysFile(const ClosedArrays& closed, const std::string& working_folder_name, bool with_eco_value) const;
  // The open document's "criterion" element, or none.
  pugi::xml_node XMLDump() const;
  // Drops the document in progress and raises.
  template <typename... Args>
  [[noreturn]] void Fail(ErrorId id, const Args&... args) {
    DropArraysDocument();
    Raise(id, args...);
  }

  // ======== Statistical queries and frequency/duration analysis ========
  // Each query walks the water years of the bounds, skips (and, when the season starts inside the
  // record, marks missing) a year whose season and the days around it are not in the record, and gives
  // one record per analysed season (per day for the Days variants), in order.
  QZArray QueryPlain(bool find_peak);
  QZArray QueryPlainDays(bool find_peak);
  QZArray QueryByDuration(typDurationSpec& doi);
  QZArray QueryByDurationDays(std::int32_t duration_days, enuDurCalcTypes calc_type);
  QZArray QueryByChange(float threshold, std::int32_t days, enuRecCalcTypes calc_type,
                        enuParmSelections parm_selection);
  QZArray QueryByDurationAndChange(std::int32_t duration_days, float threshold, std::int32_t days,
                                   enuRecCalcTypes calc_type, enuParmSelections parm_selection);
  // Mean of the records whose season water year is not missing; none when there is none.
  std::optional<QZ> AverageOf(const QZArray& records) const;

  // The steps of one season first..last.
  // The season's record from the trial windows of `duration` days starting on each season day; none
  // when no trial window lies inside the record.
  std::optional<QZ> DurationTrials(std::int32_t first, std::int32_t last, std::int32_t duration,
                                   const typDurationSpec& doi);
  // The flow and stage on the first day of the trailing run of `days`-day windows whose change stays
  // within the threshold, counted back from the season's end.
  QZ ChangeScanDaily(std::int32_t first, std::int32_t last, float threshold, std::int32_t days,
                     enuRecCalcTypes calc_type, ScanStart start = ScanStart::kSeasonEnd);
  // Window averages of `duration_days` days starting on each day first..last + days - 1; none from the
  // first window that passes the record's last day.
  std::vector<std::optional<QZ>> MovingAverages(std::int32_t first, std::int32_t last, std::int32_t duration_days,
                                                std::int32_t days);
  // The change scan of ChangeScanDaily over moving averages.
  QZ ChangeScanTrials(const std::vector<std::optional<QZ>>& averages, float threshold, std::int32_t days,
                      enuRecCalcTypes calc_type, ScanStart start = ScanStart::kSeasonEnd);

  // Statistics of the days from..to under the current parameter selection, and of sets of records.
  QZ WindowAverage(std::int32_t from, std::int32_t to);
  QZ WindowExtreme(std::int32_t from, std::int32_t to, bool maximum);
  QZ WindowMedian(std::int32_t from, std::int32_t to);
  QZ WindowPercentile(std::int32_t from, std::int32_t to, float percent);
  QZ SetAverage(std::span<const QZ> records) const;
  QZ SetMedian(std::span<const QZ> records) const;
  QZ SetPercentile(std::span<const QZ> records, float percent);

  // Plotting positions and the frequency request.
  void SetPPGenConst();
  void SetPlotPostionOptions(enuPlotPosns frequency_type, enuPlotPosns duration_type);
  enuPlotPosns PlotPositionType(enuPlotPosnSelection choice) const;
  // The constant a of the general formula of a type; 0 for types without one.
  float PPGenConst(enuPlotPosns type) const;
  void SetFreqLookup(bool lookup);
  float PercentChanceExceedance() const { return percent_chance_exceedance_; }
  void SetPercentChanceExceedance(float percent);
  float FlowLookupValue() const { return flow_lookup_value_; }
  void SetFlowLookupValue(float value);

  // Reduces a result set to one record by its exceedance: the value at a percent chance, the chance of
  // a value, or the mean, as the frequency request says.
  QZ ExceedanceQuery(const QZArray& records, enuPlotPosnSelection choice);
  // The value at non-exceedance probability q of the ranked sample.
  ExceedanceResult FrequencyPercentile(RankedSample& sample, enuPlotPosnSelection choice, float q);
  // The exceedance probability of FlowLookupValue in the ranked sample.
  ExceedanceResult FrequencyLookup(RankedSample& sample, enuPlotPosnSelection choice);
  // Exceedance probability of the m-th smallest of n values.
  float PlottingPosition(std::int32_t m, enuPlotPosnSelection choice, std::int32_t n, float a);
  // Non-exceedance probability of the m-th smallest of n values by the exact median formula.
  float ExactMedianPosition(std::int32_t n, std::int32_t m);
  // Plotting positions of an eco-value series: `ranked` receives the positions (from 0) of `values` in
  // ascending order and `freq` the exceedance probability of each value.
  void ComputeEcovaluePP(std::span<const float> values, std::vector<float>& freq, std::vector<std::int32_t>& ranked);

 private:
  std::array<float, 6> pp_gen_const_{};
  std::array<enuPlotPosns, 2> pp_types_{ppWeibull, ppWeibull};
  float percent_chance_exceedance_ = 0.0F;
  float flow_lookup_value_ = 0.0F;
  // ======== End of statistical queries and frequency/duration analysis ========

 private:
  // The pathnames the series read are copied under, and the start of their values.
  struct SeriesCopy {
    typPathname flow;
    std::optional<typPathname> stage;
    SerialDate start = 0.0;
  };
  // What a store needs to hold the rating table as worked out.
  enum class CurveChange { kNone, kWrite, kDelete };

  void ReadTextSeries(std::future<TextSeries> text_read);
  void ReadStoreSeries();
  void ReadStageFromCurve(const PairedDataRecord& curve);
  // `series` is none where the store is to hold the rating table only.
  void CopyToStore(const std::string& store_file, const std::string& working_folder, const SeriesCopy* series);
  bool HoldsSeries(TolvRkvFile& store, const SeriesCopy& series) const;
  // Purges the older copies of the series and writes them, inside the caller's transaction.
  void ReplaceSeries(TolvRkvFile& store, const std::string& store_file, const std::string& working_folder,
                     const SeriesCopy& series) const;
  std::string RatingCurvePathname() const;
  PairedDataRecord RatingCurveRecord() const;
  CurveChange RatingCurveChange(TolvRkvFile& store) const;
  void ChangeRatingCurve(TolvRkvFile& store, const std::string& store_file, CurveChange change) const;
  // Drops the open arrays dump, keeping its document for the caller.
  ClosedArrays TakeClosedDocument(ArrayDump& dump, std::filesystem::path file);
  void TakeLabelsFromRecord();
  std::int32_t PeriodDay(const char* name);
  void CutToPeriod(std::int32_t starting, std::int32_t ending);

  FlowRegimeRecord record_;
  DailySeries flow_;
  std::vector<std::string> reading_warnings_;
  DailySeries stage_;
  bool has_stage_data_ = false;
  bool has_rating_curve_ = false;
  std::string data_label1_;
  std::string data_label2_;
  RatingTable rating_;
  // Set by a read, for CopyToStores; none after SetSeries.
  std::optional<SeriesCopy> series_copy_;
  // Whether WorkOutRatingTable worked the table out since the series were read or set.
  bool rating_worked_out_ = false;
  MonthDay season_from_;
  MonthDay season_to_;
  // The water year and season start last looked up by SeasonWaterYear: records come in day order, so
  // the dates are worked out once per water year rather than once per record. Emptied when the season
  // changes.
  struct SeasonYearMemo {
    std::int32_t first_day = 1;  // the water year's days first_day..end_day - 1; empty at first
    std::int32_t end_day = 0;
    int water_year = 0;
    std::int32_t season_start = 0;
  };
  int LookUpSeasonWaterYear(const QZ& record) const;
  mutable SeasonYearMemo season_year_memo_;
  bool single_day_season_ = false;
  int first_wy_ = 0;
  int last_wy_ = 0;
  enuFreqCalcTypes freq_calc_type_ = frqPercentile;
  enuParmSelections parm_selection_ = psUseNone;
  MissingWaterYears missing_wy_;
  std::shared_ptr<MissingIdentifierDictionary> identifiers_;
  mutable std::shared_ptr<const SeriesTotals> totals_;
  bool use_si_ = false;
  bool check_missing_ = false;
  std::string project_name_;
  float eco_value_ = 0.0F;
  std::unique_ptr<ArraysDocumentObserver> arrays_document_;
};

}  // namespace quor
