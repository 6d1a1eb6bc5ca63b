// Copying a host's series inside its RKV file as the daily series a flow regime reads.
#pragma once

#include <string>

#include "engine/core/dates.h"
#include "engine/store/typ_pathname.h"

namespace quor {

// Reads the series `parts` of `input` from `start` to `end` (both at 00:00) at the interval its E part
// names, brings a sub-daily series to daily means whose first value, at `start`, is -902, and writes the
// daily series ("1DAY", "PER-AVG", the units read) back into `input` and, unless `copy_to` is empty or
// `input` itself, into `copy_to`. An interval name the store does not know raises 5 before anything is read.
void CopyHostSeries(const std::string& input, const typPathname& parts, SerialDate start, SerialDate end,
                    const std::string& copy_to);

// Copies the paired-data record `pathname` (a rating curve) from `input` into `copy_to`; nothing when
// `input` holds no such record.
void CopyHostRatingCurve(const std::string& input, const std::string& pathname, const std::string& copy_to);

}  // namespace quor
