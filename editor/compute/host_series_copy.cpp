/*
 * Writes a host series back as a daily series, and copies rating curves between stores.
 * CopyHostSeries reads the series from start to end at its own interval and averages it to days
 * when needed. It writes the result under the pathname with an empty D part and "1DAY" as the E
 * part: into the input store, and also into copy_to when that names another file.
 * CopyHostRatingCurve copies paired data only to a non-empty target that differs from the input.
 */
#include "editor/compute/host_series_copy.h"

#include <cstdint>
#include <vector>

#include "editor/compute/transform_ts.h"
#include "engine/analysis/store_connection.h"
#include "engine/core/error.h"
#include "engine/store/store_intervals.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

namespace {

constexpr const char* kDailyInterval = "1DAY";
constexpr const char* kDailyType = "PER-AVG";
// Block rule of the conversion: a day's flow or stage is the mean of its values.
constexpr std::int32_t kAverageRule = 2;

// An empty target, or the input file itself, means no second write.
bool WritesCopy(const std::string& input, const std::string& copy_to) { return !copy_to.empty() && copy_to != input; }

TransformTS ReadSeries(const std::string& input, const typPathname& parts, SerialDate start, SerialDate end,
                       std::string& units) {
  TransformTS series;
  series.SetStarting(start, SupportedIntervalMinutes(parts.e));
  series.SetEnding(end);
  // The buffer holds exactly ValueCount values, which follow from start, end and the interval
  // given by the pathname's E part.
  std::vector<float> values(static_cast<std::size_t>(series.ValueCount()));
  std::string type;
  std::int32_t offset = 0;
  std::int32_t status = 0;
  const std::unique_ptr<TolvRkvFile> store = OpenStoreFile(input);
  store->SetSuppressErrors(true);
  store->ReadRegularSeries(JoinPathname(parts), start, values, units, type, offset, status);
  store->CloseStore();
  for (std::size_t i = 0; i < values.size(); ++i) series.SetValue(static_cast<std::int32_t>(i), values[i]);
  return series;
}

void WriteDailySeries(const std::string& file, const std::string& pathname, const TransformTS& series,
                      const std::string& units) {
  std::vector<float> values(static_cast<std::size_t>(series.ValueCount()));
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = series.Value(static_cast<std::int32_t>(i));
  const std::unique_ptr<TolvRkvFile> store = OpenStoreFile(file);
  std::int32_t status = 0;
  store->WriteRegularSeries(pathname, series.Starting(), values, units, kDailyType, 0, status);
  store->CloseStore();
  // A non-zero write status raises StoreWrite with the pathname, the file and the status.
  if (status != 0) Raise(ErrorId::StoreWrite, pathname, file, status);
}

}  // namespace

void CopyHostSeries(const std::string& input, const typPathname& parts, SerialDate start, SerialDate end,
                    const std::string& copy_to) {
  std::string units;
  TransformTS series = ReadSeries(input, parts, start, end, units);
  // Only a series that isn't already daily is averaged to days; a daily series is written as read.
  if (series.Interval() != kMinutesPerDay) {
    series.SetAggregation(kAverageRule);
    series.ChangeInterval(kMinutesPerDay);
  }
  typPathname daily = parts;
  // The D part is cleared and E set to "1DAY", and this one pathname is used in both stores.
  daily.d.clear();
  daily.e = kDailyInterval;
  const std::string pathname = JoinPathname(daily);
  // The daily series is written into the input store even when no copy is wanted.
  WriteDailySeries(input, pathname, series, units);
  if (WritesCopy(input, copy_to)) WriteDailySeries(copy_to, pathname, series, units);
}

void CopyHostRatingCurve(const std::string& input, const std::string& pathname, const std::string& copy_to) {
  if (!WritesCopy(input, copy_to)) return;
  PairedDataRecord curve;
  std::int32_t status = 0;
  const std::unique_ptr<TolvRkvFile> source = OpenStoreFile(input);
  source->SetSuppressErrors(true);
  const std::int32_t ordinates = source->ReadPairedData(pathname, curve, status);
  source->CloseStore();
  // With no ordinates read there is nothing to copy, and the target store is never opened.
  if (ordinates < 1) return;
  const std::unique_ptr<TolvRkvFile> target = OpenStoreFile(copy_to);
  target->WritePairedData(pathname, curve, 0, status);
  target->CloseStore();
  if (status != 0) Raise(ErrorId::StoreWrite, pathname, copy_to, status);
}

}  // namespace quor
