/*
 * Turns the exceedance percentage into a return period, 100 divided by its leading number: 1
 * percent gives 100 years.
 */
#include "engine/model/time_series_spec.h"

#include "engine/core/conversions.h"

namespace quor {

float TimeSeriesSpec::ExceedenceYear() const {
  const float percent = static_cast<float>(LeadingNumber(exceedance_freq_pct_));
  return percent > 0.0F ? 100.0F / percent : 0.0F;
}

}  // namespace quor
