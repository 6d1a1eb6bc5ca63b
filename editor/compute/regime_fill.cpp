/*
 * Turns a host's flow regime into the XML element that a project record reads its specifications
 * from. FillRegime resolves the plan period and builds a FileLocations element holding the flags,
 * identifier and record file. For an RKV record file, FillStoreRecord names the flow and stage
 * pathname parts and converts the series or copies the rating curve before the record reads the
 * element. ResolvePlanPeriod turns a start serial and an end text into whole days, with the end
 * exclusive.
 */
#include "editor/compute/regime_fill.h"

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>

#include "editor/compute/host_series_copy.h"
#include "engine/core/conversions.h"
#include "engine/core/error.h"
#include "engine/core/file_checks.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"
#include "engine/store/store_files.h"
#include "engine/store/typ_pathname.h"

namespace quor {

namespace {

// The C part that marks a stage pathname as a rating curve rather than a stage series.
constexpr const char* kRatingCurvePart = "FLOW-STAGE";

// Raises with the pathname itself, so the error names which of the regime's pathnames failed.
typPathname SplitHostPathname(const std::string& pathname) {
  typPathname parts;
  if (!SplitPathname(pathname, parts)) Raise(ErrorId::PlanPathnameInvalid, pathname);
  return parts;
}

// Names the store parts on "RKVinfo" and copies the series the record will read.
void FillStoreRecord(pugi::xml_node rkv_info, const RegimeFill& fill, const PlanPeriod& period) {
  const HostRegime& regime = fill.regime;
  const typPathname flow = SplitHostPathname(regime.flow_pathname);
  // With no stage pathname, the stage parts are default-constructed instead of parsed, so an empty
  // pathname raises nothing.
  const typPathname stage = regime.stage_pathname.empty() ? typPathname{} : SplitHostPathname(regime.stage_pathname);
  const bool rating_curve = stage.c == kRatingCurvePart;
  SetAttribute(rkv_info, "ApartFlow", flow.a);
  SetAttribute(rkv_info, "ApartStage", stage.a);
  SetAttribute(rkv_info, "BpartFlow", flow.b);
  SetAttribute(rkv_info, "BpartStage", stage.b);
  SetAttribute(rkv_info, "FpartFlow", flow.f);
  SetAttribute(rkv_info, "FpartStage", stage.f);
  SetAttribute(rkv_info, "CpartFlow", flow.c);
  SetAttribute(rkv_info, "CpartStage", stage.c);
  SetAttribute(rkv_info, "RatingCurve", std::string(BoolText(rating_curve)));

  RequireExistingFile(regime.record_file);
  // An empty copy_to keeps the daily series inside the record file only.
  const std::string copy_to = fill.separate ? fill.output : std::string{};
  const SerialDate start = period.first_day;
  // end_day is the day after the last one, matching CopyHostSeries, which reads up to `end` at
  // 00:00.
  const SerialDate end = period.end_day;
  CopyHostSeries(regime.record_file, flow, start, end, copy_to);
  // A rating curve is already where the record reads it; only a separate output store needs a copy.
  if (rating_curve) {
    // Passes the full stage pathname, not its parts, because the rating curve is copied as a
    // paired-data record.
    CopyHostRatingCurve(regime.record_file, regime.stage_pathname, copy_to);
  } else if (!regime.stage_pathname.empty()) {
    CopyHostSeries(regime.record_file, stage, start, end, copy_to);
  }
}

}  // namespace

// For example, start 45000.75 and an end text parsed as 45010.5 give first_day 45000 and end_day
// 45011, because the time of day pulls the final day in.
PlanPeriod ResolvePlanPeriod(SerialDate start, const std::string& end_text) {
  const std::optional<SerialDate> end = ParseDateText(end_text);
  if (!end) Raise(ErrorId::PlanEndDateInvalid, end_text);
  const double end_floor = std::floor(*end);
  PlanPeriod period{static_cast<std::int32_t>(std::floor(start)), static_cast<std::int32_t>(end_floor)};
  if (*end > end_floor) ++period.end_day;
  // For example, start 45000.2 and end 45000.0 both floor to 45000, so the period is empty and
  // raises with the formatted first day and the text as given.
  if (period.end_day <= period.first_day) Raise(ErrorId::PlanPeriodEmpty, FormatShortDate(period.first_day), end_text);
  return period;
}

void FillRegime(ModelData& project, const RegimeFill& fill) {
  // Resolved first, so an invalid end raises before any series is copied.
  const PlanPeriod period = ResolvePlanPeriod(fill.start, fill.end_text);
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("FileLocations");
  element.append_attribute("active").set_value(std::string(BoolText(fill.active)).c_str());
  element.append_attribute("reference").set_value(std::string(BoolText(fill.reference)).c_str());
  element.append_attribute("ID").set_value(fill.index);
  AppendTextElement(element, "Identifier", fill.regime.identifier);
  AppendTextElement(element, "TimeSeriesRecordFile", fill.regime.record_file);
  pugi::xml_node rkv_info = element.append_child("RKVinfo");
  SetAttribute(rkv_info, "starting", "");
  SetAttribute(rkv_info, "ending", "");
  if (IsStoreFileName(fill.regime.record_file)) FillStoreRecord(rkv_info, fill, period);
  SetAttribute(rkv_info, "starting", FormatShortDate(period.first_day));
  // The element stores the last day, not end_day; for example, period 45000..45011 is written as
  // ending on 45010.
  SetAttribute(rkv_info, "ending", FormatShortDate(period.end_day - 1));
  // The XML document is local, so only what ReadSpecsFrom takes from the element outlives this
  // call.
  project.QZData(fill.index).ReadSpecsFrom(element);
}

}  // namespace quor
