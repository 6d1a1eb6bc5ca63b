/*
 * Helpers for the store commands on a TolvRkvFile: they parse series pathnames, open stores, list
 * catalogs, suggest pathnames and read series or paired data. Catalog rows come from a temporary
 * catalog file that MakeCat writes and ReadCatalogFile reads back. A series is read with one
 * regular-series read spanning the earliest to the latest date block found in the catalog, then
 * trimmed of leading and trailing missing values. Failures are raised as CLI errors through Raise.
 */
#include "cli/store_records.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "cli/cli_error.h"
#include "cli/regular_series_builder.h"
#include "engine/core/enumerations.h"
#include "engine/store/store_intervals.h"

namespace quor::cli {

namespace {

// First value's date and value count of one stored block; a D part that does not parse gives count
// 0.
struct BlockSpan {
  SerialDate first_date = 0;
  std::size_t count = 0;
};

// A daily block holds a calendar year, a sub-daily block a calendar month, from its D part's midnight.
BlockSpan SpanOfBlock(const std::string& d_part, std::int32_t interval_minutes) {
  // The D part is parsed with an empty time, so the span starts at that date's midnight.
  const auto start = ParseStoreDateTime(d_part, "");
  if (!start) return {};
  const CivilDate date = CivilFromDayNumber(static_cast<std::int32_t>(*start));
  if (interval_minutes == kMinutesPerDay) {
    return BlockSpan{*start, static_cast<std::size_t>(IsLeapYear(date.year) ? 366 : 365)};
  }
  const int days = DaysInMonth(date.month, IsLeapYear(date.year));
  // For a 60-minute series in February of a leap year this gives 29 * 1440 / 60 = 696 values.
  // Integer division drops any remainder of an interval that does not divide the month.
  return BlockSpan{*start, static_cast<std::size_t>(days * kMinutesPerDay / interval_minutes)};
}

// The D part is replaced by the row's own, so a row of any block of the series matches.
bool SameSeries(const CatalogRow& row, const typPathname& parts) {
  typPathname same_block = parts;
  same_block.d = row.pathname.d;
  return row.pathname == same_block;
}

std::vector<float> ReadValues(TolvRkvFile& store, const SeriesPath& path, SerialDate first_date, std::size_t count,
                              std::string* units = nullptr) {
  // Starts filled with kMissingValue, so positions the read does not fill stay missing.
  std::vector<float> values(count, kMissingValue);
  std::string read_units;
  std::string type;
  std::int32_t offset = 0;
  std::int32_t status = 0;
  // Errors are suppressed. Only a status above 5 is raised; lower statuses return the values as
  // read.
  store.SetSuppressErrors(true);
  store.ReadRegularSeries(path.text, StoreStartOf(first_date, path.interval_minutes), values, read_units, type, offset,
                          status);
  if (status > 5) Raise(CliErrorId::StoreCannotOpen, path.text, store.LastErrorText());
  if (units != nullptr) *units = read_units;
  return values;
}

// Levenshtein distance kept in one row: `diagonal` holds the previous row's value at j - 1 before
// it is overwritten. "ab" against "b" gives 1.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

SeriesPath ParseSeriesPath(const std::string& text) {
  SeriesPath path;
  path.text = text;
  // A text that does not split and an E part with no known interval both raise StoreBadPathname.
  if (!SplitPathname(text, path.parts)) Raise(CliErrorId::StoreBadPathname, text);
  const auto minutes = IntervalMinutes(path.parts.e);
  if (!minutes) Raise(CliErrorId::StoreBadPathname, text);
  path.interval_minutes = *minutes;
  return path;
}

void OpenStoreOrRaise(TolvRkvFile& store, const std::string& file) {
  if (store.OpenStore(file) != 0) Raise(CliErrorId::StoreCannotOpen, file, store.LastErrorText());
}

void OpenStoreReadOnlyOrRaise(TolvRkvFile& store, const std::string& file) {
  if (store.OpenStoreReadOnly(file) != 0) Raise(CliErrorId::StoreCannotOpen, file, store.LastErrorText());
}

std::vector<CatalogRow> ReadStoreCatalog(TolvRkvFile& store) {
  // The process ID in the name keeps two running processes from sharing one catalog file.
  const auto catalog_file =
      std::filesystem::temp_directory_path() / fmt::format("quor-cli-catalog-{}.rkc", static_cast<long>(::getpid()));
  store.MakeCat(catalog_file.string());
  std::vector<CatalogRow> rows = ReadCatalogFile(catalog_file);
  std::filesystem::remove(catalog_file);
  return rows;
}

std::set<std::string> StorePathnames(TolvRkvFile& store) {
  std::set<std::string> pathnames;
  for (CatalogRow row : ReadStoreCatalog(store)) {
    // D is cleared, so the blocks of one series collapse into one set entry.
    row.pathname.d.clear();
    pathnames.insert(JoinPathname(row.pathname));
  }
  return pathnames;
}

std::vector<std::string> NearestPathnames(const std::string& wanted, const std::set<std::string>& pathnames,
                                          std::size_t count) {
  std::vector<std::pair<std::size_t, std::string>> ranked;
  ranked.reserve(pathnames.size());
  for (const auto& pathname : pathnames) ranked.emplace_back(EditDistance(wanted, pathname), pathname);
  // The stable sort leaves ties in the set's name order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> nearest;
  for (std::size_t i = 0; i < ranked.size() && i < count; ++i) nearest.push_back(ranked[i].second);
  return nearest;
}

RecordSummary SummarizeRecord(TolvRkvFile& store, const CatalogRow& row) {
  const std::string pathname = JoinPathname(row.pathname);
  const auto minutes = IntervalMinutes(row.pathname.e);
  // An E part with no known interval is read as paired data, and its read status is not checked.
  if (!minutes) {
    PairedDataRecord record;
    std::int32_t status = 0;
    store.ReadPairedData(pathname, record, status);
    return RecordSummary{"paired", fmt::format("{} ordinates x {} curves", record.ordinates, record.curves),
                         record.unit1 + "/" + record.unit2, record.values.size()};
  }
  const SeriesPath path{pathname, row.pathname, *minutes};
  const BlockSpan span = SpanOfBlock(row.pathname.d, *minutes);
  std::string units;
  const std::vector<float> values = ReadValues(store, path, span.first_date, span.count, &units);
  const auto present = [](float value) { return value != kMissingValue; };
  const auto first = std::find_if(values.begin(), values.end(), present);
  // When every value is missing, the result is "(no values)" with a count of 0.
  if (first == values.end()) return RecordSummary{"series", "(no values)", units, 0};
  const auto last = std::find_if(values.rbegin(), values.rend(), present);
  const auto date_text = [&](std::size_t index) {
    const SerialDate date = DateOfValue(span.first_date, *minutes, index);
    // Daily series show a short date; other intervals show a date and time.
    return *minutes == kMinutesPerDay ? FormatShortDate(static_cast<std::int32_t>(date)) : FormatDateTime(date);
  };
  const auto first_index = static_cast<std::size_t>(first - values.begin());
  // Converts the reverse position: with 365 values and the last present value 2 from the end, the
  // index is 365 - 1 - 2 = 362.
  const auto last_index = values.size() - 1 - static_cast<std::size_t>(last - values.rbegin());
  return RecordSummary{"series", date_text(first_index) + " - " + date_text(last_index), units,
                       static_cast<std::size_t>(std::count_if(values.begin(), values.end(), present))};
}

StoredSeries ReadStoredSeries(TolvRkvFile& store, const SeriesPath& path) {
  StoredSeries series{0, path.interval_minutes, {}};
  std::optional<BlockSpan> first_block;
  std::optional<BlockSpan> last_block;
  for (const CatalogRow& row : ReadStoreCatalog(store)) {
    if (!SameSeries(row, path.parts)) continue;
    const BlockSpan span = SpanOfBlock(row.pathname.d, path.interval_minutes);
    // The earliest and the latest block are chosen by first date, whatever order the catalog rows
    // come in.
    if (!first_block || span.first_date < first_block->first_date) first_block = span;
    if (!last_block || span.first_date > last_block->first_date) last_block = span;
  }
  if (!first_block) return series;
  // `end` is the date just past the latest block's last value, and the count covers every block
  // and any gap between them. Daily blocks for 2000 and 2001 give 731 values.
  const SerialDate end = DateOfValue(last_block->first_date, path.interval_minutes, last_block->count);
  const auto count =
      static_cast<std::size_t>(std::llround((end - first_block->first_date) * kMinutesPerDay / path.interval_minutes));
  std::vector<float> values = ReadValues(store, path, first_block->first_date, count);
  const auto present = [](float value) { return value != kMissingValue; };
  const auto first = std::find_if(values.begin(), values.end(), present);
  if (first == values.end()) return series;
  // base() points one past the last present value, so the assign keeps both the first and the last
  // present values.
  const auto last = std::find_if(values.rbegin(), values.rend(), present).base();
  series.first_date =
      DateOfValue(first_block->first_date, path.interval_minutes, static_cast<std::size_t>(first - values.begin()));
  series.values.assign(first, last);
  return series;
}

StoredSeries ReadSeriesPeriod(TolvRkvFile& store, const SeriesPath& path, SerialDate from, SerialDate to) {
  // The +1 includes both ends: a daily period from one day to the next reads 2 values. llround
  // absorbs fractional error in the date difference.
  const auto count = static_cast<std::size_t>(std::llround((to - from) * kMinutesPerDay / path.interval_minutes)) + 1;
  return StoredSeries{from, path.interval_minutes, ReadValues(store, path, from, count)};
}

void WritePairedCsv(std::ostream& out, const PairedDataRecord& record) {
  out << (record.unit1.empty() ? "ordinate" : record.unit1);
  for (std::int32_t curve = 0; curve < record.curves; ++curve) {
    const auto index = static_cast<std::size_t>(curve);
    // Curves without a label are named from 1: "curve 1", "curve 2".
    out << "," << (index < record.labels.size() ? record.labels[index] : fmt::format("curve {}", curve + 1));
  }
  out << "\n";
  const auto ordinates = static_cast<std::size_t>(record.ordinates);
  for (std::size_t row = 0; row < ordinates; ++row) {
    out << fmt::format("{}", record.values[row]);
    for (std::int32_t curve = 0; curve < record.curves; ++curve) {
      // The values hold the ordinates first, then one block of `ordinates` values per curve. With
      // 3 ordinates, curve 0 row 0 is at index 3 and curve 1 row 0 at index 6.
      out << "," << fmt::format("{}", record.values[(static_cast<std::size_t>(curve) + 1) * ordinates + row]);
    }
    out << "\n";
  }
}

}  // namespace quor::cli
