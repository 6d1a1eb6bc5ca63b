// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/series_period.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

#include "engine/core/dates.h"
#include "engine/core/error.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor::ui {

namespace {

// Days the store has no value for keep this value, because the buffer is filled with it before the
// read.
constexpr float kMissing = -901.0F;
// 366 days covers a leap year from the block's first day.
constexpr std::size_t kDaysRead = 366;
// Read statuses above this value raise; lower ones are ignored.
constexpr std::int32_t kSevereStatus = 5;
// SerialDate counts days, so 1/1440 is one minute: the read starts one minute into the block's
// day.
constexpr SerialDate kOneMinute = 1.0 / 1440.0;

// The block dates of the records: D parts such as 01JAN1990.
std::vector<std::int32_t> BlockDays(const QStringList& blocks) {
  std::vector<std::int32_t> days;
  catalog::CatalogPathname parts;
  for (const QString& pathname : blocks) {
    // Pathnames that do not split, or whose D part is shorter than seven characters, are skipped,
    // as are dates that do not parse.
    if (!catalog::SplitPathname(pathname, parts) || parts.d.size() < 7) continue;
    const std::optional<SerialDate> date = ParseStoreDateTime(parts.d.toStdString(), "");
    if (date) days.push_back(DayNumberOf(*date));
  }
  return days;
}

// One year of daily values from the block's day; missing where the store has none.
std::vector<float> YearFrom(TolvRkvFile& store, const std::string& pathname, std::int32_t day) {
  std::vector<float> values(kDaysRead, kMissing);
  std::string units;
  std::string type;
  std::int32_t offset = 0;
  std::int32_t status = 0;
  store.ReadRegularSeries(pathname, day + kOneMinute, values, units, type, offset, status);
  if (status > kSevereStatus) Raise(ErrorId::RkvSevere, status);
  return values;
}

}  // namespace

// Example: first block day 1000 with its first value at index 3 gives first 1003. Last block day
// 2000 with its last value at index 9 gives rend - back = 10, so last is 2000 + 10 - 1 = 2009. No
// readable block dates leave both at 0, and the store is not opened.
SeriesPeriod ProbeSeriesPeriod(const QString& store_file, const catalog::CatalogPathname& series,
                               const QStringList& blocks) {
  SeriesPeriod period;
  const std::vector<std::int32_t> days = BlockDays(blocks);
  if (days.empty()) return period;
  // Blocks may come in any order; only the earliest and latest block days are read.
  const auto [first_block, last_block] = std::minmax_element(days.begin(), days.end());
  TolvRkvFile store;
  // The probe only reads: a read-only open never creates a missing file nor takes a write lock.
  if (!QFileInfo(store_file).isFile()) Raise(ErrorId::StoreConnect, store_file.toStdString(), "no such file");
  if (store.OpenStoreReadOnly(store_file.toStdString()) != 0)
    Raise(ErrorId::StoreConnect, store_file.toStdString(), store.LastErrorText());
  // Read failures are judged by the status each read returns.
  store.SetSuppressErrors(true);
  const std::string pathname =
      QStringLiteral("/%1/%2/%3//1DAY/%4/").arg(series.a, series.b, series.c, series.f).toStdString();
  const std::vector<float> first_year = YearFrom(store, pathname, *first_block);
  const auto found = std::find_if(first_year.begin(), first_year.end(), [](float value) { return value != kMissing; });
  if (found != first_year.end()) period.first = *first_block + static_cast<std::int32_t>(found - first_year.begin());
  const std::vector<float> last_year = YearFrom(store, pathname, *last_block);
  const auto back = std::find_if(last_year.rbegin(), last_year.rend(), [](float value) { return value != kMissing; });
  if (back != last_year.rend()) {
    period.last = *last_block + static_cast<std::int32_t>(last_year.rend() - back) - 1;
  }
  return period;
}

// Example without a rating curve: flow 100 to 500 and stage 200 to 400 give 200 to 400. Flow 100
// with no last day and stage 200 to 400 give 200 to max(0, 400) = 400.
std::optional<CommonPeriod> ConcurrentPeriod(const SeriesPeriod& flow, const SeriesPeriod& stage, bool rating_curve) {
  CommonPeriod common;
  if (rating_curve) {
    // The stage is used only when the flow's first day is unknown (0).
    const SeriesPeriod& used = flow.first != 0 ? flow : stage;
    common = {used.first, used.last};
  } else {
    common.start = std::max(flow.first, stage.first);
    const bool both_end = flow.last != 0 && stage.last != 0;
    common.end = both_end ? std::min(flow.last, stage.last) : std::max(flow.last, stage.last);
  }
  // An unknown start or end, or a start after the end, means no common period.
  if (common.start == 0 || common.end == 0 || common.start > common.end) return std::nullopt;
  return common;
}

// Day 0 is shown as empty text.
QString ShortDateText(std::int32_t day) { return day == 0 ? QString() : QString::fromStdString(FormatShortDate(day)); }

std::int32_t DayOfShortDate(const QString& text) {
  // Surrounding blanks are trimmed before parsing; a text that does not parse gives 0.
  const std::optional<SerialDate> date = ParseDateText(text.trimmed().toStdString());
  return date ? DayNumberOf(*date) : 0;
}

}  // namespace quor::ui
