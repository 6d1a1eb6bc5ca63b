/*
 * Checks each active flow regime of a project before computing it. It first checks the reference
 * marks, then each regime in turn: that its record file is named and exists, and that it can be
 * read, as an RKV store or as a text file chosen by extension. For a store, it also checks that
 * the flow and stage pathnames built from RKVinfo exist. It then checks that the starting and
 * ending dates parse, are in order and lie inside the flow data. Each problem becomes a finding.
 * Regimes that can be read yield RegimeFacts (stage presence and water-year span), which the
 * relationship checks use.
 */
#include "cli/regime_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "cli/store_records.h"
#include "engine/analysis/missing_value_test.h"
#include "engine/analysis/text_series_file.h"
#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/error.h"
#include "engine/model/flow_regime_record.h"
#include "engine/model/model_data.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor::cli {

namespace {

// First and last day of the data a file holds for a regime.
struct DataSpan {
  // Day numbers as returned by DayNumberOf; both ends are inclusive.
  std::int32_t first_day = 0;
  std::int32_t last_day = 0;
};

struct SeriesFacts {
  // Left empty when the flow series is absent or has no values; CheckPeriod then skips the
  // comparison against the data.
  std::optional<DataSpan> flow;
  bool has_stage = false;
};

std::string Subject(const FlowRegimeRecord& record) {
  return fmt::format("FileLocations \"{}\"", record.TSIdentifier());
}

std::string Attribute(pugi::xml_node info, const char* name) { return info.attribute(name).value(); }

std::string DateText(std::int32_t day) { return FormatShortDate(day); }

// Builds "/A/B/C//E/F/" with an empty D part, from attributes named letter + "part" + kind. For
// example, kind "Flow" reads ApartFlow, BpartFlow, CpartFlow and FpartFlow, so A=RIVER, B=GAGE,
// C=FLOW, F=OBS with e_part "1DAY" give "/RIVER/GAGE/FLOW//1DAY/OBS/".
std::string PathnameOf(pugi::xml_node info, const char* kind, const std::string& e_part) {
  const auto part = [&](const char* letter) { return Attribute(info, fmt::format("{}part{}", letter, kind).c_str()); };
  return fmt::format("/{}/{}/{}//{}/{}/", part("A"), part("B"), part("C"), e_part, part("F"));
}

std::string NotThereMessage(const std::string& what, const std::string& pathname, const std::string& file,
                            const std::set<std::string>& pathnames) {
  std::string message = fmt::format("the {} {} is not in {}", what, pathname, file);
  // When NearestPathnames returns nothing, the message treats the store as empty and suggests an
  // import rather than a correction.
  const auto nearest = NearestPathnames(pathname, pathnames, 3);
  if (nearest.empty()) return message + " (the file holds no records): import the series with quor-cli rkv import";
  return message + "; nearest there: " + fmt::format("{}", fmt::join(nearest, ", ")) +
         " (quor-cli rkv catalog lists them all); correct the parts in RKVinfo";
}

// The stage of a store regime: a series, or a rating curve when RatingCurve is not false.
bool CheckStoreStage(const FlowRegimeRecord& record, pugi::xml_node info, const std::set<std::string>& pathnames,
                     Findings& findings) {
  // Without CpartStage the regime has no stage configured. That is not a finding; it only makes
  // has_stage false.
  if (Attribute(info, "CpartStage").empty()) return false;
  const std::string series = PathnameOf(info, "Stage", "1DAY");
  const std::string curve = PathnameOf(info, "Stage", "");
  const std::string file = std::filesystem::path(record.TSRecordFile()).filename().string();
  // An RKV regime reads its stage as a rating curve unless RatingCurve says otherwise.
  const std::string rating = Attribute(info, "RatingCurve");
  // An empty RatingCurve, or one that BoolFromText accepts as true, selects the rating curve,
  // whose pathname has an empty E part. Text that does not parse as a boolean falls back to false
  // and so takes the series branch.
  if (rating.empty() || BoolFromText(rating).value_or(false)) {
    if (pathnames.contains(curve)) return true;
    // The curve is missing but the daily series exists, so the likely mistake is the RatingCurve
    // setting. The finding says so instead of reporting the curve as simply absent.
    if (pathnames.contains(series)) {
      findings.push_back(
          {Subject(record), fmt::format("RatingCurve is not \"false\", so the stage is read as the rating "
                                        "curve {}, which is not in {}; the stage series {} is there: add "
                                        "RatingCurve=\"false\" to RKVinfo",
                                        curve, file, series)});
    } else {
      findings.push_back({Subject(record), NotThereMessage("stage rating curve", curve, file, pathnames) +
                                               "; without it the regime has no stage"});
    }
    // Both failure messages leave has_stage false, so the relationship checks treat this regime as
    // having no stage.
    return false;
  }
  if (pathnames.contains(series)) return true;
  findings.push_back({Subject(record), NotThereMessage("stage series", series, file, pathnames)});
  return false;
}

SeriesFacts ReadStoreFacts(const FlowRegimeRecord& record, pugi::xml_node info, Findings& findings) {
  TolvRkvFile store;
  // Any Error raised while opening or reading the store is caught by ReadFacts and turned into a
  // "cannot be read" finding.
  OpenStoreOrRaise(store, record.TSRecordFile());
  const std::set<std::string> pathnames = StorePathnames(store);
  const std::string file = std::filesystem::path(record.TSRecordFile()).filename().string();
  SeriesFacts facts;
  // The stage is checked before the flow, so a stage finding is still reported when the flow
  // pathname is also missing.
  facts.has_stage = CheckStoreStage(record, info, pathnames, findings);
  const std::string flow = PathnameOf(info, "Flow", "1DAY");
  if (!pathnames.contains(flow)) {
    findings.push_back({Subject(record), NotThereMessage("flow series", flow, file, pathnames) +
                                             "; every relationship would fail with \"Check period of record\""});
    // Returning without a flow span makes CheckPeriod check only the dates themselves, not their
    // fit inside the data.
    return facts;
  }
  const StoredSeries series = ReadStoredSeries(store, ParseSeriesPath(flow));
  if (!series.values.empty()) {
    const auto first = DayNumberOf(series.first_date);
    // The last day is first + count - 1. For example, 365 values starting on day 1000 span days
    // 1000 to 1364.
    facts.flow = DataSpan{first, first + static_cast<std::int32_t>(series.values.size()) - 1};
  }
  return facts;
}

SeriesFacts ReadTextFacts(const FlowRegimeRecord& record, const ModelData& model, TextReading reading) {
  const MissingValueTest missing(model.MissingDataIdentifiers().get());
  // The missing-value test is passed only when the project turns missing-data checking on;
  // otherwise the reader receives null.
  const MissingValueTest* test = model.CheckMissing() ? &missing : nullptr;
  // kEnds reads only the first and last lines, which is enough for the span. kWhole reads every
  // line, so a line the compute could not read also raises here.
  const TextSeries text = reading == TextReading::kWhole ? ReadTextSeriesFile(record.TSRecordFile(), test)
                                                         : ReadTextSeriesEnds(record.TSRecordFile(), test);
  SeriesFacts facts;
  facts.has_stage = text.has_stage;
  if (!text.flow.Empty()) facts.flow = DataSpan{text.flow.first_day, text.flow.LastDay()};
  return facts;
}

// The extension match ignores case, so "flows.RKV" is read as a store; any other extension is read
// as a text series.
bool IsStoreFile(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return extension == ".rkv";
}

std::optional<std::int32_t> PeriodDay(const FlowRegimeRecord& record, pugi::xml_node info, const char* name,
                                      const std::optional<DataSpan>& data, Findings& findings) {
  const std::string text = Attribute(info, name);
  // The data span is appended to both kinds of finding when it is known, so the user can see which
  // dates would fit.
  const std::string data_text =
      data ? fmt::format(" (the data run from {} to {})", DateText(data->first_day), DateText(data->last_day)) : "";
  if (text.empty()) {
    findings.push_back({Subject(record), fmt::format("RKVinfo has no \"{}\": the series would be read from 30 Dec "
                                                     "1899; give the period{}",
                                                     name, data_text)});
    return std::nullopt;
  }
  const auto date = ParseDateText(text);
  if (!date) {
    findings.push_back({Subject(record), fmt::format("RKVinfo \"{}\" is \"{}\", not a date: write M/D/YYYY or "
                                                     "YYYY-MM-DD{}",
                                                     name, text, data_text)});
    return std::nullopt;
  }
  return DayNumberOf(*date);
}

void CheckPeriod(const FlowRegimeRecord& record, pugi::xml_node info, const std::optional<DataSpan>& data,
                 bool text_file, RegimeFacts& facts, Findings& findings) {
  const auto starting = PeriodDay(record, info, "starting", data, findings);
  const auto ending = PeriodDay(record, info, "ending", data, findings);
  // A reversed period returns before the water years are set. The regime then keeps both years
  // empty and is skipped by the water-year checks of relationships.
  if (starting && ending && *starting > *ending) {
    findings.push_back({Subject(record), fmt::format("the period starts ({}) after it ends ({}): swap starting and "
                                                     "ending",
                                                     DateText(*starting), DateText(*ending))});
    return;
  }
  // Each water year is set on its own, but CheckYearAgainstRegimes uses a regime only when both
  // are known.
  if (starting) facts.first_water_year = WaterYearOf(*starting);
  if (ending) facts.last_water_year = WaterYearOf(*ending);
  if (!data || !starting || !ending) return;
  // The whole period must lie inside the data. For example, data on days 1000 to 1364 with a
  // period of 990 to 1300 fails because the start is too early.
  if (*starting >= data->first_day && *ending <= data->last_day) return;
  // Text files and stores react differently to a period beyond the data, so the finding states the
  // consequence for this file's kind.
  const std::string consequence = text_file ? "the compute fails with \"ASCII: some or all data missing\""
                                            : "the days outside the data are read as missing";
  findings.push_back({Subject(record), fmt::format("the period {} to {} lies outside the data of {} ({} to {}): {}; "
                                                   "set starting and ending inside the data",
                                                   DateText(*starting), DateText(*ending),
                                                   std::filesystem::path(record.TSRecordFile()).filename().string(),
                                                   DateText(data->first_day), DateText(data->last_day), consequence)});
}

// The series facts of a regime whose file exists, or none when the file cannot be read.
std::optional<SeriesFacts> ReadFacts(FlowRegimeRecord& record, const ModelData& model, TextReading reading,
                                     Findings& findings) {
  // Only Error is caught; any other exception propagates out of the check.
  try {
    if (IsStoreFile(record.TSRecordFile())) return ReadStoreFacts(record, record.RKVInfo(), findings);
    return ReadTextFacts(record, model, reading);
  } catch (const Error& error) {
    findings.push_back(
        {Subject(record), fmt::format("{} cannot be read: {}", record.TSRecordFile(), error.description)});
  }
  return std::nullopt;
}

std::optional<RegimeFacts> CheckRegime(FlowRegimeRecord& record, const ModelData& model, TextReading reading,
                                       Findings& findings) {
  if (!record.Valid()) {
    findings.push_back({Subject(record), "TimeSeriesRecordFile is empty: the regime is not read; name its file"});
    return std::nullopt;
  }
  std::error_code error;
  // The error_code overload does not throw. A directory, a missing path or an access failure all
  // give false and are reported as a missing file.
  if (!std::filesystem::is_regular_file(record.TSRecordFile(), error)) {
    findings.push_back({Subject(record), fmt::format("{} does not exist: put it in the project's folder or correct "
                                                     "TimeSeriesRecordFile",
                                                     record.TSRecordFile())});
    return std::nullopt;
  }
  const auto series = ReadFacts(record, model, reading, findings);
  if (!series) return std::nullopt;
  // The water years start empty and are filled by CheckPeriod only when the dates parse and are in
  // order.
  RegimeFacts facts{record.TSIdentifier(), series->has_stage, std::nullopt, std::nullopt};
  CheckPeriod(record, record.RKVInfo(), series->flow, !IsStoreFile(record.TSRecordFile()), facts, findings);
  return facts;
}

void CheckReferenceMarks(ModelData& model, Findings& findings) {
  std::vector<std::string> references;
  std::int32_t active = 0;
  // Regimes are numbered from 1 up to TimeSeriesRecordFileCount; the loop index is narrowed to
  // int16 for QZData.
  for (std::int32_t i = 1; i <= model.TimeSeriesRecordFileCount(); ++i) {
    const FlowRegimeRecord& record = model.QZData(static_cast<std::int16_t>(i));
    if (!record.Active()) continue;
    ++active;
    if (record.IsReference()) references.push_back(fmt::format("\"{}\"", record.TSIdentifier()));
  }
  // The three cases are exclusive: no active regime, no active reference, or more than one
  // reference. Reference marks on inactive regimes are ignored.
  if (active == 0) {
    findings.push_back({"FileLocations", "no flow regime is active: nothing will be computed; set active=\"true\""});
  } else if (references.empty()) {
    findings.push_back({"FileLocations",
                        "no active flow regime is marked reference: no alternative can be compared "
                        "and every change reads \"missing value\"; set reference=\"true\" on the "
                        "regime of existing conditions"});
  } else if (references.size() > 1) {
    findings.push_back({fmt::format("FileLocations {}", fmt::join(references, ", ")),
                        "several regimes are marked reference: the difference would be taken from one and the change "
                        "from another; keep reference=\"true\" on one of them"});
  }
}

}  // namespace

std::vector<RegimeFacts> CheckRegimes(ModelData& model, TextReading reading, Findings& findings) {
  CheckReferenceMarks(model, findings);
  std::vector<RegimeFacts> regimes;
  // A regime that fails CheckRegime adds findings but no facts. The returned list therefore holds
  // only readable active regimes, in file order.
  for (std::int32_t i = 1; i <= model.TimeSeriesRecordFileCount(); ++i) {
    FlowRegimeRecord& record = model.QZData(static_cast<std::int16_t>(i));
    if (!record.Active()) continue;
    if (auto facts = CheckRegime(record, model, reading, findings)) regimes.push_back(std::move(*facts));
  }
  return regimes;
}

}  // namespace quor::cli
