// Filling one flow regime record of a project from a host's plan: its file, pathnames and period.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/dates.h"

namespace quor {

class ModelData;

// One flow regime as a host names it.
struct HostRegime {
  std::string identifier;
  std::string record_file;  // an RKV file (".rkv", any case) or a text file
  std::string flow_pathname;
  std::string stage_pathname;  // a stage series, a rating curve (C part "FLOW-STAGE") or "" for none

  bool operator==(const HostRegime&) const = default;
};

struct RegimeFill {
  std::int16_t index = 1;
  SerialDate start = 0;
  std::string end_text;
  HostRegime regime;
  std::string output;
  bool separate = false;
  bool reference = false;
  bool active = true;
};

// Whole days of a plan: the first day and the day after the last one.
struct PlanPeriod {
  std::int32_t first_day = 0;
  std::int32_t end_day = 0;
};

// The start's day; the ending text's day, or the next one when the text has a time of day. Raises when
// the text is not a date or the period holds no whole day.
PlanPeriod ResolvePlanPeriod(SerialDate start, const std::string& end_text);

// Makes record `fill.index` of `project` the host's regime over the plan period. The series of an RKV
// record file are first copied inside it as daily series (and into `fill.output` when `fill.separate`).
void FillRegime(ModelData& project, const RegimeFill& fill);

}  // namespace quor
