/*
 * Turns regime arguments from the command line into flow-regime records of a project.
 * ParseRegimeSource splits an argument into name, file and optional stored pathnames. DataPeriod
 * reads a text file or a stored series and finds its first and last present values. CommonPeriod
 * intersects those periods and snaps them to water-year bounds. AddRegimes writes each regime's
 * identifier, record file, RKV pathname parts and dates into the model, with the first source as
 * the reference.
 */
#include "cli/new_project.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "cli/cli_error.h"
#include "cli/store_records.h"
#include "engine/analysis/missing_value_test.h"
#include "engine/analysis/text_series_file.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/model/flow_regime_record.h"
#include "engine/model/model_data.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor::cli {

namespace {

constexpr std::string_view kStoreSuffix = ".rkv:";

// The position of ".rkv:" in the argument, ignoring case.
std::size_t StoreSuffixAt(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find(kStoreSuffix);
}

// Trims leading and trailing missing values; gaps in between stay. With first_day 100 and values
// [M, 5, M, 7, M] the span is 101 to 103. The result is none when every value is missing.
std::optional<DayPeriod> PresentSpan(const std::vector<float>& values, std::int32_t first_day) {
  const auto present = [](float value) { return value != kMissingValue; };
  const auto first = std::find_if(values.begin(), values.end(), present);
  if (first == values.end()) return std::nullopt;
  const auto last = std::find_if(values.rbegin(), values.rend(), present);
  return DayPeriod{
      first_day + static_cast<std::int32_t>(first - values.begin()),
      first_day + static_cast<std::int32_t>(values.size() - 1) - static_cast<std::int32_t>(last - values.rbegin())};
}

// The span of a stored series; a pathname that is not in the store raises, naming the nearest ones.
std::optional<DayPeriod> StoredSpan(TolvRkvFile& store, const std::string& file, const std::string& pathname) {
  // A series read with no values counts as not found. The error then lists up to three of the
  // store's nearest pathnames.
  const StoredSeries series = ReadStoredSeries(store, ParseSeriesPath(pathname));
  if (!series.values.empty()) return PresentSpan(series.values, DayNumberOf(series.first_date));
  const auto nearest = NearestPathnames(pathname, StorePathnames(store), 3);
  Raise(CliErrorId::StoreRecordNotFound, file,
        nearest.empty() ? pathname : pathname + " (nearest: " + fmt::format("{}", fmt::join(nearest, ", ")) + ")");
}

// Gives a path relative to the project folder when the file lies inside it. With folder /p, the
// file /p/data/a.csv gives "data/a.csv", while /q/a.csv would start with ".." and so stays
// absolute. Separators are always written as "/".
std::string RecordFileText(const std::filesystem::path& file, const std::filesystem::path& project_folder) {
  const std::filesystem::path absolute = std::filesystem::absolute(file).lexically_normal();
  const std::filesystem::path inside = absolute.lexically_relative(project_folder);
  const bool is_inside = !inside.empty() && *inside.begin() != "..";
  return (is_inside ? inside : absolute).generic_string();
}

void SetPathnameParts(pugi::xml_node info, const std::string& pathname, const char* kind) {
  // Attribute names join the part letter with `kind`, such as "ApartFlow". Only the A, B, C and F
  // parts are written.
  typPathname parts;
  if (!SplitPathname(pathname, parts)) Raise(CliErrorId::StoreBadPathname, pathname);
  info.append_attribute((std::string("Apart") + kind).c_str()) = parts.a.c_str();
  info.append_attribute((std::string("Bpart") + kind).c_str()) = parts.b.c_str();
  info.append_attribute((std::string("Cpart") + kind).c_str()) = parts.c.c_str();
  info.append_attribute((std::string("Fpart") + kind).c_str()) = parts.f.c_str();
}

}  // namespace

std::optional<RegimeSource> ParseRegimeSource(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  // Refuses an argument with no "=", with an empty name ("=f") or with an empty file ("n=").
  if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size()) return std::nullopt;
  // `file` starts as everything after "=", which is already right for a text file.
  RegimeSource source{argument.substr(0, equals), argument.substr(equals + 1), "", ""};
  const std::string rest = argument.substr(equals + 1);
  const std::size_t suffix = StoreSuffixAt(rest);
  if (suffix == std::string::npos) return source;
  // The file keeps ".rkv" but drops the colon. In "ref=data.RKV:/A/F/", `rest` is "data.RKV:/A/F/"
  // and the suffix is at 4, so the file is the first 8 characters, "data.RKV".
  source.file = rest.substr(0, suffix + kStoreSuffix.size() - 1);
  const std::string paths = rest.substr(suffix + kStoreSuffix.size());
  // A pathname ends in "/", so a ":" right after one starts the stage pathname.
  const std::size_t stage = paths.find("/:");
  // The flow pathname keeps its closing "/". For "/A/F/:/A/S/", "/:" is at 4, giving flow "/A/F/"
  // and stage "/A/S/".
  source.flow_path = stage == std::string::npos ? paths : paths.substr(0, stage + 1);
  if (stage != std::string::npos) source.stage_path = paths.substr(stage + 2);
  // The parsed result is dropped; the call is made only for its raise on a malformed pathname.
  ParseSeriesPath(source.flow_path);
  if (!source.stage_path.empty()) ParseSeriesPath(source.stage_path);
  return source;
}

DayPeriod DataPeriod(const RegimeSource& source) {
  std::optional<DayPeriod> span;
  if (source.flow_path.empty()) {
    const MissingValueTest missing(nullptr);
    // For a text file, only the flow series decides the span.
    const TextSeries text = ReadTextSeriesFile(source.file.string(), &missing);
    span = PresentSpan(text.flow.values, text.flow.first_day);
  } else {
    TolvRkvFile store;
    OpenStoreOrRaise(store, source.file.string());
    span = StoredSpan(store, source.file.string(), source.flow_path);
  }
  if (!span) Raise(CliErrorId::ImportNoValues, source.file.string());
  return *span;
}

// `periods` must not be empty, because its front seeds the intersection of the latest first day
// and the earliest last day.
DayPeriod CommonPeriod(const std::vector<DayPeriod>& periods) {
  DayPeriod common = periods.front();
  for (const DayPeriod& period : periods) {
    common.first_day = std::max(common.first_day, period.first_day);
    common.last_day = std::min(common.last_day, period.last_day);
  }
  if (common.first_day > common.last_day) {
    Raise(ErrorId::PeriodReversed, FormatShortDate(common.first_day), FormatShortDate(common.last_day));
  }
  // Water year Y runs from October 1 of Y-1 to September 30 of Y. The first day stays only if it
  // opens its water year, otherwise it moves to the next October 1. The last day stays only if it
  // closes its water year, otherwise it moves back to the previous September 30. For example,
  // 3/15/1990 to 6/1/2000 becomes 10/1/1990 to 9/30/1999.
  const int first_year = WaterYearOf(common.first_day);
  const std::int32_t year_start = DayNumber(first_year - 1, 10, 1);
  const std::int32_t first = common.first_day == year_start ? year_start : DayNumber(first_year, 10, 1);
  const int last_year = WaterYearOf(common.last_day);
  const std::int32_t year_end = DayNumber(last_year, 9, 30);
  const std::int32_t last = common.last_day == year_end ? year_end : DayNumber(last_year - 1, 9, 30);
  // When snapping leaves no span, as with a common period inside one water year, the unsnapped
  // intersection is kept.
  return first < last ? DayPeriod{first, last} : common;
}

void AddRegimes(ModelData& model, const std::vector<RegimeSource>& sources, const DayPeriod& period,
                const std::filesystem::path& project_folder) {
  for (std::size_t index = 0; index < sources.size(); ++index) {
    const RegimeSource& source = sources[index];
    // Positions are 1-based, and position 1, the first source, is made the reference below.
    const auto position = static_cast<std::int16_t>(index + 1);
    model.SetTimeSeriesIdentifier(position, source.name);
    model.SetTimeSeriesRecordFile(position, RecordFileText(source.file, project_folder));
    FlowRegimeRecord& record = model.QZData(position);
    record.SetActive(true);
    pugi::xml_node info = record.RKVInfo();
    // RKV attributes are written only for stored series; a text-file regime gets just its starting
    // and ending dates.
    if (!source.flow_path.empty()) {
      SetPathnameParts(info, source.flow_path, "Flow");
      if (!source.stage_path.empty()) SetPathnameParts(info, source.stage_path, "Stage");
      info.append_attribute("RatingCurve") = "false";
    }
    // Every regime gets the same period, so all are read over the days they share.
    info.append_attribute("starting") = FormatShortDate(period.first_day).c_str();
    info.append_attribute("ending") = FormatShortDate(period.last_day).c_str();
  }
  model.SetReferenceTimeSeriesRecord(1);
}

}  // namespace quor::cli
