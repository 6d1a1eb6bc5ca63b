// Writes computation arrays into an RKV file and keeps the store's catalog for purging older copies.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/notifier.h"
#include "engine/store/arrays_element_reading.h"
#include "engine/store/store_catalog.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

// Shown when a criterion's analysis code names no known output layout.
inline constexpr std::string_view kUnknownAnalysisCodeText = "RKV output - Analysis type not recognized";

class clsDom2Rkv {
 public:
  // Which of the two parameters a writer takes: flow ("q", "value", "val1") or stage.
  enum class Parameter { kQ, kZ };

  quor::TolvRkvFile* TolvRkvFile() const { return store_; }
  void SetTolvRkvFile(quor::TolvRkvFile* store) { store_ = store; }
  bool UseSI() const { return use_si_; }
  void SetUseSI(bool use_si) { use_si_ = use_si; }
  const std::string& WorkingFolder() const { return working_folder_; }
  void SetWorkingFolder(std::string folder) { working_folder_ = std::move(folder); }
  const std::string& ProjectName() const { return project_name_; }
  void SetProjectName(std::string name) { project_name_ = std::move(name); }
  bool HasStageData() const { return has_stage_data_; }
  void SetHasStageData(bool has_stage) { has_stage_data_ = has_stage; }
  bool HasRatingCurve() const { return has_rating_curve_; }
  void SetHasRatingCurve(bool has_curve) { has_rating_curve_ = has_curve; }
  // Labels are trimmed and cut to 64 characters.
  const std::string& DataLabel1() const { return data_label1_; }
  void SetDataLabel1(const std::string& label);
  const std::string& DataLabel2() const { return data_label2_; }
  void SetDataLabel2(const std::string& label);
  const std::string& AnalysisCode() const { return analysis_code_; }
  void SetAnalysisCode(std::string code) { analysis_code_ = std::move(code); }

  // Takes the open store's catalog, whose file lies beside `file` (last character replaced by "c");
  // an empty name leaves none, so that purges delete nothing. The catalog file is written only when
  // its rows are asked for: a purge reads just the records it concerns, so a compute does not rewrite
  // the whole catalog of a growing store for every relationship.
  void FillRKVCatRS(const std::string& file);

  // With a catalog taken: deletes pnbase's record (C, E and F of pnbase) at every D listed for its A
  // and B parts; the dates are not used.
  void PurgeTSData(const typPathname& pnbase, SerialDate start, SerialDate end);

  // Writes the catalog file and reads it, once per FillRKVCatRS.
  const std::vector<CatalogRow>& CatalogRows();

  // Where the "analysis type not recognized" message goes; none drops it.
  void SetNotifier(Notifier* notifier) { notifier_ = notifier; }

  // The seasons of `criterion` as recorded while its document was built (which must outlive the
  // writes), taken instead of reading every day of its "season" elements back.
  void SetRecordedSeasons(pugi::xml_node criterion, const std::vector<Season>* seasons) {
    recorded_criterion_ = criterion;
    recorded_seasons_ = seasons;
  }

  // Writes the records of every "criterion" element below `arrays` by its analysis code, after
  // deleting older copies that the catalog lists. `status` is the store status of the first failing
  // write, which ends the output, or 0.
  void SetOutputCodes(pugi::xml_node arrays, std::int32_t& status);

  // --- The record writers; each gives the store status (0 on success) ---
  // One series per season of its "value" (Q) or "value2" (Z) numbers; `swap` exchanges the two.
  std::int32_t WriteSeasonExtracts(const std::vector<Season>& seasons, typPathname parts, Parameter parameter,
                                   bool swap);
  // The result's "q" or "z" over every day from the first season's first "value" to the last
  // season's last one.
  std::int32_t WriteConstantResult(pugi::xml_node result, const std::vector<Season>& seasons, typPathname parts,
                                   Parameter parameter);
  // Each season's "peak" value on the peak's day.
  std::int32_t WritePeaks(const std::vector<Season>& seasons, typPathname parts, Parameter parameter);
  // Each annual "value" (and, with stage data, "value2") as a one-value series.
  std::int32_t WriteAnnual(pugi::xml_node annual, typPathname parts);
  // Each season's "delta" values, earliest window first.
  std::int32_t WriteDifferences(pugi::xml_node criterion, const std::vector<Season>& seasons, typPathname parts);
  // Each season's "trial" values, earliest window first, under F = `parts.f` + the statistic's name.
  std::int32_t WriteDurationTrials(pugi::xml_node criterion, const std::vector<Season>& seasons, typPathname parts);
  // The result's flow on its date (or the first annual value's date).
  std::int32_t WriteSingleResult(pugi::xml_node criterion, typPathname parts);
  // Each season's "result" value ("val1" or "val2") on its date.
  std::int32_t WriteQueryResults(const std::vector<Season>& seasons, typPathname parts, Parameter parameter);
  // The selected row of a "freqanalysis"/"duranalysis" table as a curve of one ordinate.
  std::int32_t WriteStatisticalPoint(pugi::xml_node table, typPathname parts, Parameter parameter);
  // The ranked rows of the table as an exceedance curve; D names the water years it spans.
  std::int32_t WriteCurve(pugi::xml_node table, typPathname parts, Parameter parameter);

  // DataLabel1, and the stage label ("STAGE" for a rating curve), cut to `length` characters.
  std::string Label1(std::size_t length) const;
  std::string Label2(std::size_t length) const;
  // The units of a record by its C part.
  std::string UnitsOf(std::string_view c_part) const;

 private:
  // Every "criterion" element at or below `node` (none within another), in document order, until a
  // write fails.
  std::int32_t WriteCriteriaFrom(pugi::xml_node node);
  std::int32_t WriteCriterion(pugi::xml_node criterion);
  std::int32_t WriteSeries(typPathname parts, std::int32_t first_day, const std::vector<float>& values);
  std::int32_t WritePoint(typPathname parts, const std::vector<float>& values, std::int32_t ordinates,
                          std::string_view label);
  // One series per season of the elements of `kind`, from the season's first day of them.
  std::int32_t WriteSeasonSeries(const std::vector<Season>& seasons, SeasonElement kind, const typPathname& parts);
  std::int32_t WriteExceedance(pugi::xml_node criterion, typPathname parts, bool duration, const std::string& label,
                               Parameter parameter);
  void Purge(typPathname parts);

  // Labels in C parts: whole, or shortened where a prefix or suffix goes with them.
  static constexpr std::size_t kPartLabelLength = kNamePartLength;
  static constexpr std::size_t kSuffixedLabelLength = 60;
  static constexpr std::size_t kFrequencyLabelLength = 59;
  static constexpr std::string_view kDifferenceSuffix = "-DIF";
  static constexpr std::string_view kMovingAverageStatistic = " - FORWARD MOVING AVERAGE";
  // Every F ending that trial series have been written under, so that older ones are purged.
  static constexpr std::string_view kTrialStatistics[] = {" - AVERAGE LOWS",
                                                          " - AVERAGE HIGHS",
                                                          " - SUSTAINED LOWS",
                                                          " - SUSTAINED HIGHS",
                                                          kMovingAverageStatistic,
                                                          " - MINIMUMS",
                                                          " - MAXIMUMS",
                                                          " - MEDIANS",
                                                          " - MEANS",
                                                          " - USER SPECIFIED PERCENTAGES"};
  // The F ending of trials by the duration query's window statistic ("calctype").
  static std::string_view TrialStatisticOf(int calctype);

  quor::TolvRkvFile* store_ = nullptr;
  bool use_si_ = false;
  std::string working_folder_;
  std::string project_name_;
  bool has_stage_data_ = false;
  bool has_rating_curve_ = false;
  std::string data_label1_;
  std::string data_label2_;
  std::string analysis_code_;
  std::string catalog_file_;
  std::optional<std::vector<CatalogRow>> catalog_;
  // The records of each A and B part purged so far, listed once like the catalog itself.
  std::map<std::pair<std::string, std::string>, std::vector<CatalogRow>> families_;
  Notifier* notifier_ = nullptr;
  pugi::xml_node recorded_criterion_;
  const std::vector<Season>* recorded_seasons_ = nullptr;
};

}  // namespace quor
