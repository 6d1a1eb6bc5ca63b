// Reading catalogs, series and curve tables through the store library.
#include "plotter/store_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <array>

#include "editor/catalog/catalog_text.h"
#include "interval_table.h"
#include "plotter/plot_error.h"
#include "plotter/plot_messages.h"
#include "plotter/store_dates.h"
#include "tolvlib.h"

namespace quor::plot {

namespace {

// Severe statuses (above the "data missing" kinds) mean nothing was read.
constexpr int kLastMissingStatus = TOLV_ALL_MISSING;

// The E part is matched against the library's interval names without regard to case. A result of 0
// means the name is not known, and ReadSeries reports it as an unknown interval.
int IntervalMinutes(const QString& e_part) {
  for (const auto& [name, minutes] : tolv::kIntervals) {
    if (e_part.compare(QLatin1String(name.data(), static_cast<qsizetype>(name.size())), Qt::CaseInsensitive) == 0) {
      return minutes;
    }
  }
  return 0;
}

}  // namespace

StoreReader::StoreReader(const QString& file) : file_(file) {
  // The library creates a missing file; the plotter must not.
  if (!QFileInfo(file).isFile()) throw PlotError(messages::FileMissing(file));
  // A handle that is never created needs no freeing, so this failure throws straight away.
  if (tolv_handle_new(&handle_) != TOLV_OK)
    throw PlotError(messages::FileUnreadable(file, QStringLiteral("no memory")));
  tolv_set_option(handle_, "PROGRAM", "quor-plot");
  if (tolv_open(handle_, file.toLocal8Bit().constData()) != TOLV_OK) {
    const QString detail = LastError();
    // A constructor that throws never reaches the destructor, so the handle is freed here. The
    // error text is taken before the handle goes.
    tolv_handle_free(handle_);
    throw PlotError(messages::FileUnreadable(file, detail));
  }
}

StoreReader::~StoreReader() {
  tolv_close(handle_);
  tolv_handle_free(handle_);
}

QString StoreReader::LastError() const {
  const char* text = "";
  // If the library leaves the pointer unset, it still points at the literal above, never at null.
  tolv_last_error(handle_, &text);
  return QString::fromLocal8Bit(text);
}

// Only a record that is no longer found gets its own message. Every other status is reported with
// the library's last error text.
void StoreReader::FailRecord(int status, const QString& pathname) const {
  if (status == TOLV_RECORD_NOT_FOUND) throw PlotError(messages::RecordVanished(file_, pathname));
  throw PlotError(messages::RecordUnreadable(file_, pathname, LastError()));
}

std::vector<catalog::CatalogPathname> StoreReader::Catalog() {
  // The temporary file only supplies a unique name. It is closed before the library writes the
  // catalog there by name, and the QTemporaryFile removes the file when it goes out of scope.
  QTemporaryFile catalog_file(QDir::tempPath() + QStringLiteral("/quor-plot-XXXXXX.rkc"));
  if (!catalog_file.open()) throw PlotError(messages::FileUnreadable(file_, catalog_file.errorString()));
  catalog_file.close();
  if (tolv_make_catalog(handle_, catalog_file.fileName().toLocal8Bit().constData()) != TOLV_OK) {
    throw PlotError(messages::FileUnreadable(file_, LastError()));
  }
  std::vector<catalog::CatalogPathname> records;
  if (!catalog::ReadCatalogText(catalog_file.fileName(), records)) {
    throw PlotError(messages::FileUnreadable(file_, catalog_file.errorString()));
  }
  return records;
}

PlotRecord StoreReader::ReadSeries(const QStringList& block_pathnames) {
  PlotRecord record;
  // The first block's pathname gives A, B, C, E and F for the record. Its D is cleared further
  // down.
  if (block_pathnames.isEmpty() || !catalog::SplitPathname(block_pathnames.front(), record.parts)) {
    throw PlotError(messages::RecordVanished(file_, block_pathnames.value(0)));
  }
  const QString series = record.parts.SeriesPathname();
  const int minutes = IntervalMinutes(record.parts.e);
  if (minutes == 0) throw PlotError(messages::UnknownInterval(file_, series));

  // Blocks are calendar years for daily series and calendar months below a day.
  QDate first_block, last_block;
  catalog::CatalogPathname parts;
  for (const QString& pathname : block_pathnames) {
    // Blocks whose pathname does not split, or whose D is not a store date, are skipped. They
    // neither widen the span nor count as blocks.
    if (!catalog::SplitPathname(pathname, parts)) continue;
    const QDate block = ParseStoreDate(parts.d);
    if (!block.isValid()) continue;
    if (!first_block.isValid() || block < first_block) first_block = block;
    if (!last_block.isValid() || block > last_block) last_block = block;
  }
  // With no valid dated block, there is no start for the read.
  if (!first_block.isValid()) throw PlotError(messages::RecordVanished(file_, series));
  // The read runs to the end of the last block. Daily blocks are years, so blocks 01JAN1990 and
  // 01JAN1991 give an end of 01JAN1992. Below a day, blocks are months, so a last block of
  // 01MAR1990 ends on 01APR1990.
  const QDate end = minutes == 1440 ? last_block.addYears(1) : last_block.addMonths(1);
  const qint64 interval_seconds = qint64{minutes} * 60;
  // Both ends are taken at midnight UTC, so no time-zone or daylight-saving shift changes the
  // span.
  const qint64 span = first_block.startOfDay(Qt::UTC).secsTo(end.startOfDay(Qt::UTC));

  record.parts.d.clear();
  record.series.start = first_block.startOfDay(Qt::UTC);
  record.series.interval_seconds = interval_seconds;
  // There is one value per interval over the span. Daily from 01JAN1990 to 01JAN1992 is 730 days
  // of 86400 seconds, giving 730 values. Hourly for one 30-day month gives 720 values.
  record.series.values.resize(static_cast<std::size_t>(span / interval_seconds));
  std::array<char, TOLV_TEXT_SIZE> units{}, type{};
  std::int32_t count_read = 0;
  const int status =
      tolv_read_regular(handle_, series.toLocal8Bit().constData(), StoreDateText(first_block).toLatin1().constData(),
                        "", static_cast<std::int32_t>(record.series.values.size()), record.series.values.data(),
                        units.data(), type.data(), &count_read);
  // Statuses up to the last "data missing" kind still leave a usable buffer, with the gaps filled
  // by the library. Anything above that throws through FailRecord, which never returns.
  if (status > kLastMissingStatus) FailRecord(status, series);
  record.series.units = QString::fromLatin1(units.data());
  record.series.type = QString::fromLatin1(type.data());
  return record;
}

PlotRecord StoreReader::ReadPaired(const QString& pathname) {
  PlotRecord record;
  record.is_series = false;
  if (!catalog::SplitPathname(pathname, record.parts)) throw PlotError(messages::RecordVanished(file_, pathname));
  const QByteArray path = pathname.toLocal8Bit();
  tolv_paired_header header{};
  // The first call passes no buffers and only fills the header with the counts. A too-small-buffer
  // status is therefore expected here.
  int status = tolv_read_paired(handle_, path.constData(), &header, nullptr, 0, nullptr, 0);
  if (status != TOLV_OK && status != TOLV_BUFFER_TOO_SMALL) FailRecord(status, pathname);
  // A record with no ordinates or no curves cannot be laid out, so it throws before any buffer is
  // sized.
  if (header.ordinates < 1 || header.curves < 1) throw PlotError(messages::PairedCountsMismatch(file_, pathname));

  const auto ordinates = static_cast<std::size_t>(header.ordinates);
  // The buffer holds the ordinates first, then each curve's values in turn, each run as long as
  // the ordinates. Three ordinates with two curves gives nine floats: 0–2 ordinates, 3–5 the first
  // curve, 6–8 the second.
  std::vector<float> values(ordinates * (static_cast<std::size_t>(header.curves) + 1));
  // Each curve's label takes a fixed slot of TOLV_LABEL_SIZE characters. When the record has no
  // labels, no buffer is passed.
  std::vector<char> labels(header.has_labels ? static_cast<std::size_t>(header.curves) * TOLV_LABEL_SIZE : 0);
  status = tolv_read_paired(handle_, path.constData(), &header, values.data(), static_cast<std::int32_t>(values.size()),
                            labels.empty() ? nullptr : labels.data(), static_cast<std::int32_t>(header.curves));
  if (status != TOLV_OK) FailRecord(status, pathname);

  PairedData& paired = record.paired;
  paired.units1 = QString::fromLatin1(header.units1).trimmed();
  paired.units2 = QString::fromLatin1(header.units2).trimmed();
  paired.ordinates.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(ordinates));
  for (std::int32_t curve = 0; curve < header.curves; ++curve) {
    // Curve n starts at (n + 1) × ordinates in the buffer, just past the ordinates and the curves
    // before it.
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(ordinates * (static_cast<std::size_t>(curve) + 1));
    paired.curves.emplace_back(first, first + static_cast<std::ptrdiff_t>(ordinates));
    if (!labels.empty()) {
      // Labels are read from each curve's slot and trimmed. When the record has none, the label
      // list stays empty while the curves are still filled.
      paired.labels << QString::fromLatin1(&labels[static_cast<std::size_t>(curve) * TOLV_LABEL_SIZE]).trimmed();
    }
  }
  return record;
}

}  // namespace quor::plot
