// One relationship: the queries, water-year selection and options that reduce a flow regime to a
// result. Evaluation works on a relationship from outside and keeps what it finds in records of its
// own; this class holds the definition the project file stores and the editor shows.
#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/enumerations.h"
#include "engine/model/geo_query_tags.h"
#include "engine/model/month_day.h"
#include "engine/model/time_series_spec.h"
#include "engine/model/typ_duration_spec.h"

namespace quor {

class Criterion {
 public:
  Criterion();
  Criterion(const Criterion&) = delete;
  Criterion& operator=(const Criterion&) = delete;

  // Puts the relationship into its start state; the name and tags are kept.
  void Initialize();
  // A copy for editing: no name and no identifier, the tags copied as new objects.
  std::shared_ptr<Criterion> Clone() const;

  // Appends the "Criterion" element to `parent` and returns it.
  pugi::xml_node AsXML(pugi::xml_node parent) const;
  void SetFromXML(pugi::xml_node element);
  // Appends the relationship's shell of the result documents to `parent` and returns it.
  pugi::xml_node OutputShellXML(pugi::xml_node parent) const;

  std::int16_t ID() const { return id_; }
  void SetID(std::int16_t id) { id_ = id; }
  const std::string& CriterionName() const { return name_; }
  void SetCriterionName(std::string name) { name_ = std::move(name); }
  const std::string& Description() const { return description_; }
  void SetDescription(std::string description) { description_ = std::move(description); }
  bool SeasonalLimitWanted() const { return seasonal_limit_wanted_; }
  void SetSeasonalLimitWanted(bool wanted) { seasonal_limit_wanted_ = wanted; }

  // Index 1 "From", 2 "To", as "MM/DD" text.
  std::string SeasonalLimit(int index) const;
  void SetSeasonalLimit(int index, std::string_view text);
  const MonthDay& SeasonalLimitMonthDay(int index) const;

  // Index 1 duration of inundation, 2 rate of change.
  bool StatisticalQueryWanted(int index) const;
  void SetStatisticalQueryWanted(int index, bool wanted);

  std::int32_t DurationOfInundation() const;
  void SetDurationOfInundation(std::int32_t days) { duration_.DurationOfInundation = static_cast<float>(days); }
  std::string DurUserDefinedValue(int index) const;
  void SetDurUserDefinedValue(int index, std::string_view text);
  enuDurCompTypes DurComputeType(int index) const;
  void SetDurComputeType(int index, enuDurCompTypes type);
  enuDurCalcTypes DurCalcType() const { return duration_.DurCalcType; }
  void SetDurCalcType(enuDurCalcTypes type) { duration_.DurCalcType = type; }
  // The whole duration record, as the duration queries take it.
  const typDurationSpec& DurationSpec() const { return duration_; }

  float RateofChangeValue() const { return rate_of_change_.value; }
  void SetRateofChangeValue(float value) { rate_of_change_.value = value; }
  std::string RateofChangeDays() const;
  void SetRateofChangeDays(std::string_view text);
  enuParmSelections RateOfChangeParam() const { return rate_of_change_.param; }
  void SetRateOfChangeParam(enuParmSelections param) { rate_of_change_.param = param; }
  enuRecCalcTypes RateOfChangeCalcType() const { return rate_of_change_.calc_type; }
  void SetRateOfChangeCalcType(enuRecCalcTypes type) { rate_of_change_.calc_type = type; }

  std::int32_t PriorCriterionNumber() const { return time_series_spec_.PriorCriterionNumber(); }
  void SetPriorCriterionNumber(std::int32_t number) { time_series_spec_.SetPriorCriterionNumber(number); }
  // The relationship's own object.
  quor::TimeSeriesSpec& TimeSeriesSpec() { return time_series_spec_; }
  const quor::TimeSeriesSpec& TimeSeriesSpec() const { return time_series_spec_; }

  // Index 0 "WriteCompArray", 1 "TrackHypotheses", 2 "TrackConfidence".
  bool Options(int index) const;
  void SetOptions(int index, bool value);
  enuEcoHealthDelta EcoHealthOption() const;
  void SetEcoHealthOption(enuEcoHealthDelta option);
  std::int16_t Confidence() const;
  void SetConfidence(std::int16_t confidence);
  std::string IndexesSelected() const;
  void SetIndexesSelected(std::string_view labels);
  // The "HypoCurve" element itself, created when the options hold none; callers edit its "item"
  // children in place.
  pugi::xml_node HypoCurve();
  // The same for reading, which leaves the options as they are: none when they hold none.
  pugi::xml_node HypoCurve() const { return OptionsElement().child("HypoCurve"); }
  // The "Options" element itself.
  pugi::xml_node OptionsElement() const { return options_.document_element(); }

  // The relationship's own collection.
  const std::shared_ptr<quor::GeoQueryTags>& GeoQueryTags() const { return geo_query_tags_; }
  std::shared_ptr<quor::GeoQueryTags> GeoQueryTagsClone() const { return geo_query_tags_->Clone(); }
  // Replaces the collection by a new one holding the given tag objects themselves.
  void GeoQueryTagsUpdate(const quor::GeoQueryTags& tags);

 private:
  struct RateOfChangeRecord {
    float value = 0.0F;
    std::int32_t days = 0;
    enuParmSelections param = psUseNone;
    enuRecCalcTypes calc_type = rtFalling;
  };

  pugi::xml_node OptionsChild(const char* name);
  void ReadDuration(pugi::xml_node element);
  void ReadRateOfChange(pugi::xml_node element);
  void ReadTimeSeriesSpec(pugi::xml_node element);
  void ReadGeoQueryTags(pugi::xml_node element);
  void WriteStatisticalQueries(pugi::xml_node parent) const;

  std::int16_t id_ = 0;
  std::string name_;
  std::string description_;
  bool seasonal_limit_wanted_ = false;
  std::array<MonthDay, 2> seasonal_limits_;
  std::array<bool, 2> statistical_query_wanted_{};
  typDurationSpec duration_;
  RateOfChangeRecord rate_of_change_;
  quor::TimeSeriesSpec time_series_spec_;
  pugi::xml_document options_;
  std::shared_ptr<quor::GeoQueryTags> geo_query_tags_ = std::make_shared<quor::GeoQueryTags>();
};

}  // namespace quor
