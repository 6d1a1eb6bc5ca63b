// rkv_file.cpp: block assembly and merging of regular series, and the file-level operations.
#include "rkv_file.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "calendar.h"
#include "file_probe.h"
#include "tolvlib.h"

namespace tolv {
namespace {

// "TOLV" in the SQLite header tells an RKV file from any other SQLite database.
constexpr std::int64_t kApplicationId = 0x544F4C56;
constexpr std::int64_t kFormatVersion = 1;
// Long enough for another process to finish a large write; a writer that holds the lock longer is reported.
constexpr int kBusyTimeoutMs = 10000;
constexpr std::size_t kCatalogHeaderLines = 10;

int SeriesInterval(const Pathname& series) {
  const auto interval = IntervalMinutes(series.e);
  if (!interval) Raise(Status::kUnknownInterval, "E part \"" + series.e + "\" of " + series.Text());
  return *interval;
}

// The span [from, to) of one block that a range [start, end) covers, as indexes.
struct Overlap {
  std::size_t in_block;
  std::size_t in_range;
  std::size_t count;
};

Overlap OverlapOf(Minutes block, Minutes next_block, Minutes start, Minutes end, int interval) {
  const Minutes from = std::max(block, start);
  const Minutes to = std::min(next_block, end);
  return {static_cast<std::size_t>((from - block) / interval), static_cast<std::size_t>((from - start) / interval),
          static_cast<std::size_t>((to - from) / interval)};
}

}  // namespace

RkvFile::RkvFile(const std::string& file)
    : file_(file), read_only_(ProbeReadOnly(file)), db_(file, read_only_, kBusyTimeoutMs), records_(db_) {
  CreateOrCheckFormat();
}

void RkvFile::CreateOrCheckFormat() {
  std::optional<Transaction> transaction;
  if (!read_only_) {
    // Only an empty file is new; any other content must already be an RKV file. The schema test runs under
    // the write lock, so that of two processes creating the same file only the first makes the tables.
    std::error_code error;
    const bool empty_file = std::filesystem::file_size(file_, error) == 0 || error;
    transaction.emplace(db_);
    if (empty_file && db_.QueryInteger("SELECT COUNT(*) FROM sqlite_master") == 0) {
      db_.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
      db_.Execute(("PRAGMA user_version = " + std::to_string(kFormatVersion)).c_str());
      records_.CreateTables();
    }
  }
  const std::int64_t application_id = db_.QueryInteger("PRAGMA application_id");
  if (application_id != kApplicationId) {
    Raise(Status::kNotRkvFile, "\"" + file_ + "\" is an SQLite database of another application");
  }
  const std::int64_t version = db_.QueryInteger("PRAGMA user_version");
  if (version != kFormatVersion) {
    Raise(Status::kNotRkvFile, "\"" + file_ + "\" has RKV format version " + std::to_string(version) +
                                   ", this library reads version " + std::to_string(kFormatVersion));
  }
  const std::string check = db_.QueryText("PRAGMA quick_check");
  if (check != "ok") Raise(Status::kCorruptFile, "\"" + file_ + "\": " + check);
  if (transaction) transaction->Commit();
}

void RkvFile::CheckWritable() const {
  if (read_only_) Raise(Status::kReadOnly, "\"" + file_ + "\" was opened for reading only");
}

SeriesRead RkvFile::ReadRegular(const Pathname& series, std::string_view date, std::string_view time,
                                std::span<float> values) {
  const int interval = SeriesInterval(series);
  const Minutes start = StartTime(date, time, interval);
  const Minutes end = CheckedEnd(start, static_cast<std::int64_t>(values.size()), interval);
  std::fill(values.begin(), values.end(), TOLV_MISSING);
  const auto span = records_.BlockSpan(series);
  if (!span) return {Status::kRecordNotFound, 0, {}, {}};

  SeriesRead read{Status::kOk, static_cast<std::int32_t>(values.size()), {}, {}};
  bool units_found = false;
  for (Minutes block = BlockStart(start, interval); block < end; block = NextBlockStart(block, interval)) {
    const Minutes next_block = NextBlockStart(block, interval);
    const auto stored = records_.FindBlock(series, block);
    if (!stored) continue;
    if (stored->values.size() != static_cast<std::size_t>(BlockValueCount(block, interval))) {
      Raise(Status::kCorruptRecord, series.Text() + ": block " + DateText(block) + " has " +
                                        std::to_string(stored->values.size()) + " values, expected " +
                                        std::to_string(BlockValueCount(block, interval)));
    }
    if (!units_found) {
      read.units = stored->units;
      read.type = stored->type;
      units_found = true;
    }
    const Overlap overlap = OverlapOf(block, next_block, start, end, interval);
    std::copy_n(stored->values.begin() + static_cast<std::ptrdiff_t>(overlap.in_block), overlap.count,
                values.begin() + static_cast<std::ptrdiff_t>(overlap.in_range));
  }

  const auto missing = std::count(values.begin(), values.end(), TOLV_MISSING);
  const bool past_span = start < span->first || end > NextBlockStart(span->second, interval);
  if (missing == static_cast<std::ptrdiff_t>(values.size())) {
    read.status = Status::kAllMissing;
  } else if (past_span) {
    read.status = Status::kPastStoredSpan;
  } else if (missing > 0) {
    read.status = Status::kSomeMissing;
  }
  return read;
}

void RkvFile::WriteRegular(const Pathname& series, std::string_view date, std::string_view time,
                           std::span<const float> values, const std::string& units, const std::string& type) {
  CheckWritable();
  const int interval = SeriesInterval(series);
  const Minutes start = StartTime(date, time, interval);
  const Minutes end = CheckedEnd(start, static_cast<std::int64_t>(values.size()), interval);
  Transaction transaction(db_);
  for (Minutes block = BlockStart(start, interval); block < end; block = NextBlockStart(block, interval)) {
    const Minutes next_block = NextBlockStart(block, interval);
    SeriesBlock merged =
        records_.FindBlock(series, block)
            .value_or(SeriesBlock{
                {}, {}, std::vector<float>(static_cast<std::size_t>(BlockValueCount(block, interval)), TOLV_MISSING)});
    merged.units = units;
    merged.type = type;
    const Overlap overlap = OverlapOf(block, next_block, start, end, interval);
    if (overlap.in_block + overlap.count > merged.values.size()) {
      Raise(Status::kCorruptFile, "block " + DateText(block) + " of " + series.Text() + " is too short");
    }
    std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(overlap.in_range), overlap.count,
                merged.values.begin() + static_cast<std::ptrdiff_t>(overlap.in_block));
    records_.PutBlock(series, block, merged);
  }
  transaction.Commit();
}

std::optional<PairedRecord> RkvFile::ReadPaired(const Pathname& pathname) { return records_.FindPaired(pathname); }

void RkvFile::WritePaired(const Pathname& pathname, const PairedRecord& record) {
  CheckWritable();
  Transaction transaction(db_);
  records_.PutPaired(pathname, record);
  transaction.Commit();
}

std::optional<RecordKind> RkvFile::RecordType(const Pathname& pathname) {
  if (IntervalMinutes(pathname.e)) {
    const bool found = pathname.d.empty()
                           ? records_.BlockSpan(pathname).has_value()
                           : ParseDate(pathname.d) && records_.FindBlock(pathname, *ParseDate(pathname.d));
    if (found) return RecordKind::kRegular;
  }
  if (records_.FindPaired(pathname)) return RecordKind::kPaired;
  return std::nullopt;
}

bool RkvFile::DeleteRecord(const Pathname& pathname) {
  CheckWritable();
  Transaction transaction(db_);
  bool deleted = false;
  if (IntervalMinutes(pathname.e)) {
    const auto block = ParseDate(pathname.d);
    if (pathname.d.empty() || block) deleted = records_.DeleteBlocks(pathname, block) > 0;
  }
  if (!deleted) deleted = records_.DeletePaired(pathname);
  transaction.Commit();
  return deleted;
}

void RkvFile::WriteCatalog(const std::string& catalog_file, std::string_view program) {
  const std::vector<CatalogEntry> entries = records_.Catalog();
  std::ofstream out(catalog_file, std::ios::trunc);
  if (!out) Raise(Status::kIoError, "cannot write the catalog file \"" + catalog_file + "\"");
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S UTC", &utc);
  const std::string header[kCatalogHeaderLines] = {
      "TOLV-RKV CATALOG",
      "File: " + file_,
      std::string("Written: ") + stamp,
      "Program: " + std::string(program),
      "Records: " + std::to_string(entries.size()),
      "Format version: " + std::to_string(kFormatVersion),
      "Tags: RTS regular series block, PD paired data",
      "",
      " Number Tag Pathname",
      "------- --- --------",
  };
  for (const std::string& line : header) out << line << '\n';
  std::size_t number = 0;
  for (const CatalogEntry& entry : entries) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%7zu %-4s", ++number, entry.kind == RecordKind::kRegular ? "RTS" : "PD");
    out << prefix << entry.pathname.Text() << '\n';
  }
  out.close();
  if (!out) Raise(Status::kIoError, "cannot write the catalog file \"" + catalog_file + "\"");
}

void RkvFile::Squeeze(const std::string& file) {
  // Opening creates a missing file, which would hide a wrong name.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) Raise(Status::kIoError, "\"" + file + "\" does not exist");
  RkvFile rkv(file);
  rkv.CheckWritable();
  rkv.db_.Execute("VACUUM");
}

}  // namespace tolv
