// A relationship's selection of water years and its frequency or duration request.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/enumerations.h"

namespace quor {

// A plain value holder: its water years and exceedance percentage stay as text, and only
// ExceedenceYear reads a number out of them.
class TimeSeriesSpec {
 public:
  enuTsSpecType SpecType() const { return spec_type_; }
  void SetSpecType(enuTsSpecType type) { spec_type_ = type; }
  const std::string& WaterYearFrom() const { return water_year_from_; }
  void SetWaterYearFrom(std::string year) { water_year_from_ = std::move(year); }
  const std::string& WaterYearTo() const { return water_year_to_; }
  void SetWaterYearTo(std::string year) { water_year_to_ = std::move(year); }
  const std::string& WaterYearIndividual() const { return water_year_individual_; }
  void SetWaterYearIndividual(std::string year) { water_year_individual_ = std::move(year); }
  bool UseExceedanceFreqPct() const { return use_exceedance_freq_pct_; }
  void SetUseExceedanceFreqPct(bool use) { use_exceedance_freq_pct_ = use; }
  bool ExceedanceIsFrequency() const { return exceedance_is_frequency_; }
  void SetExceedanceIsFrequency(bool is_frequency) { exceedance_is_frequency_ = is_frequency; }
  const std::string& ExceedanceFreqPct() const { return exceedance_freq_pct_; }
  void SetExceedanceFreqPct(std::string percent) { exceedance_freq_pct_ = std::move(percent); }
  // The lookup flag and LookupValue are separate fields; setting one leaves the other as it is.
  bool mblnLookup() const { return lookup_; }
  void SetmblnLookup(bool lookup) { lookup_ = lookup; }
  const std::string& LookupValue() const { return lookup_value_; }
  void SetLookupValue(std::string value) { lookup_value_ = std::move(value); }
  std::int32_t PriorCriterionNumber() const { return prior_criterion_number_; }
  void SetPriorCriterionNumber(std::int32_t number) { prior_criterion_number_ = number; }

  // The return period in years of the exceedance percentage; 0 when the percentage is not above 0.
  float ExceedenceYear() const;

  // Copies every field of `source`.
  void SetFrom(const TimeSeriesSpec& source) { *this = source; }

 private:
  // A new spec covers the entire record, with the exceedance percentage unused but marked as a
  // frequency.
  enuTsSpecType spec_type_ = tsEntireRecord;
  std::string water_year_from_;
  std::string water_year_to_;
  std::string water_year_individual_;
  bool use_exceedance_freq_pct_ = false;
  bool exceedance_is_frequency_ = true;
  // ExceedenceYear reads this through LeadingNumber, so only its leading numeric part counts.
  std::string exceedance_freq_pct_;
  bool lookup_ = false;
  std::string lookup_value_;
  std::int32_t prior_criterion_number_ = -1;
};

}  // namespace quor
