// rkv_file.cpp: block assembly and merging of regular series, and the file-level operations.
#include "rkv_file.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "block_digest.h"
#include "calendar.h"
#include "file_probe.h"
#include "store_check.h"
#include "tolvlib.h"

namespace tolv {
namespace {

// "TOLV" in the SQLite header tells an RKV file from any other SQLite database.
constexpr std::int64_t kApplicationId = 0x544F4C56;
// Version 2 keeps a digest with each series block; version 1 files are read as they are and upgraded
// when opened for writing.
constexpr std::int64_t kFormatVersion = 2;
constexpr std::int64_t kFirstFormatVersion = 1;
// Long enough for another process to finish a large write; a writer that holds the lock longer is reported.
constexpr int kBusyTimeoutMs = 10000;
constexpr std::size_t kCatalogHeaderLines = 10;
// Free space is given back once it is a quarter of the file and at least this many bytes (counted in
// bytes, as files made by earlier versions have smaller pages).
constexpr std::int64_t kReclaimFreeShareDivisor = 4;
constexpr std::int64_t kReclaimMinimumBytes = std::int64_t{1} << 20;

bool ReadOnlyFor(const std::string& file, OpenMode mode) {
  if (mode == OpenMode::kReadWrite) return ProbeReadOnly(file);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Raise(Status::kIoError, "\"" + file + "\" does not exist or is not a file");
  }
  return true;
}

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

std::vector<float> EmptyBlock(Minutes block, int interval) {
  return std::vector<float>(static_cast<std::size_t>(BlockValueCount(block, interval)), TOLV_MISSING);
}

// Copies the part of the range's values that falls into the block; false when the block is too short.
bool PlaceInBlock(std::span<const float> values, const Overlap& overlap, std::vector<float>& block_values) {
  if (overlap.in_block + overlap.count > block_values.size()) return false;
  std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(overlap.in_range), overlap.count,
              block_values.begin() + static_cast<std::ptrdiff_t>(overlap.in_block));
  return true;
}

}  // namespace

RkvFile::RkvFile(const std::string& file, OpenMode mode)
    : file_(file), read_only_(ReadOnlyFor(file, mode)), db_(file, read_only_, kBusyTimeoutMs), records_(db_) {
  if (!read_only_) {
    UseLargePages();
    CreateIfEmpty();
  }
  CheckFormat();
}

// Emptiness is the database's, judged after SQLite has rolled back a journal that a killed creation
// left, not the file's size: a creation killed during its commit leaves bytes that hold nothing.
// (A write transaction gives an empty file its first page, so a page count cannot tell.)
bool RkvFile::HoldsNothing() {
  return db_.QueryInteger("PRAGMA application_id") == 0 && db_.QueryInteger("PRAGMA user_version") == 0 &&
         db_.QueryInteger("SELECT COUNT(*) FROM sqlite_master") == 0;
}

// Pages of 16 KB hold a whole block on its leaf: a year of daily values is 1.5 KB, a month of hourly
// ones 3 KB, and a row of a table without rowids keeps at most about a quarter of a page there. With
// SQLite's 4 KB default the rest of each daily block spilled into an overflow page of its own, so a
// block took 4.7 KB of file. Set on every writable connection, the size also applies when a VACUUM
// rewrites a file made with smaller pages.
void RkvFile::UseLargePages() { db_.Execute("PRAGMA page_size = 16384"); }

void RkvFile::CreateIfEmpty() {
  if (!HoldsNothing()) return;
  // Tested again under the write lock, so that of two processes creating the file only one makes the tables.
  Transaction transaction(db_);
  if (HoldsNothing()) {
    db_.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    db_.Execute(("PRAGMA user_version = " + std::to_string(kFormatVersion)).c_str());
    records_.CreateTables();
  }
  transaction.Commit();
}

// Identity only (header, application, format version): cheap enough for every open. The integrity of
// pages and records is Check's work, asked for explicitly.
void RkvFile::CheckFormat() {
  std::int64_t version = 0;
  {
    ReadSnapshot snapshot(db_);
    if (db_.QueryInteger("PRAGMA application_id") != kApplicationId) {
      const bool empty = db_.QueryInteger("PRAGMA page_count") == 0;
      Raise(Status::kNotRkvFile,
            "\"" + file_ + "\" is " + (empty ? "empty" : "an SQLite database of another application"));
    }
    version = db_.QueryInteger("PRAGMA user_version");
  }
  if (version != kFormatVersion && version != kFirstFormatVersion) {
    Raise(Status::kNotRkvFile, "\"" + file_ + "\" has RKV format version " + std::to_string(version) +
                                   ", this library reads versions " + std::to_string(kFirstFormatVersion) + " and " +
                                   std::to_string(kFormatVersion));
  }
  if (version == kFirstFormatVersion && !read_only_) UpgradeFormat();
}

void RkvFile::UpgradeFormat() {
  Transaction transaction(db_);
  if (db_.QueryInteger("PRAGMA user_version") == kFirstFormatVersion) {
    records_.AddDigestColumn();
    db_.Execute(("PRAGMA user_version = " + std::to_string(kFormatVersion)).c_str());
  }
  transaction.Commit();
}

void RkvFile::CheckWritable() const {
  if (read_only_) Raise(Status::kReadOnly, "\"" + file_ + "\" was opened for reading only");
  // SQLite ends a transaction by itself after some failures (a full disk); later writes must not then
  // commit one by one as if they belonged to it.
  if (in_transaction_ && !db_.InTransaction()) {
    Raise(Status::kIoError, "the transaction on \"" + file_ + "\" was rolled back after an earlier failure");
  }
}

void RkvFile::BeginTransaction() {
  CheckWritable();
  if (in_transaction_) Raise(Status::kBadArgument, "a transaction is already open on \"" + file_ + "\"");
  db_.Execute("BEGIN IMMEDIATE");
  in_transaction_ = true;
  purges_.Clear();
}

void RkvFile::ApplyPurges() {
  if (purges_.Empty()) return;
  Transaction transaction(db_);
  purges_.Apply(records_);
  transaction.Commit();
}

void RkvFile::CommitTransaction() {
  if (!in_transaction_) Raise(Status::kBadArgument, "no transaction is open on \"" + file_ + "\"");
  CheckWritable();
  ApplyPurges();
  // A commit that fails (another process still reading past the busy timeout) leaves the transaction
  // open, for the caller to commit again or roll back.
  db_.Execute("COMMIT");
  in_transaction_ = false;
}

void RkvFile::WritePending() {
  if (!in_transaction_) Raise(Status::kBadArgument, "no transaction is open on \"" + file_ + "\"");
  ApplyPurges();
}

void RkvFile::RollbackTransaction() {
  if (!in_transaction_) Raise(Status::kBadArgument, "no transaction is open on \"" + file_ + "\"");
  in_transaction_ = false;
  purges_.Clear();
  if (db_.InTransaction()) db_.Execute("ROLLBACK");
}

SeriesRead RkvFile::ReadRegular(const Pathname& series, std::string_view date, std::string_view time,
                                std::span<float> values) {
  ApplyPurges();
  const int interval = SeriesInterval(series);
  const Minutes start = StartTime(date, time, interval);
  const Minutes end = CheckedEnd(start, static_cast<std::int64_t>(values.size()), interval);
  std::fill(values.begin(), values.end(), TOLV_MISSING);
  ReadSnapshot snapshot(db_);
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
  if (SeriesPurges::Purge* purge = purges_.Find(series)) {
    WriteAfterPurge(*purge, start, end, interval, values, units, type);
    return;
  }
  Transaction transaction(db_);
  for (Minutes block = BlockStart(start, interval); block < end; block = NextBlockStart(block, interval)) {
    const Minutes next_block = NextBlockStart(block, interval);
    const std::optional<SeriesBlock> stored = records_.FindBlock(series, block);
    SeriesBlock merged = stored.value_or(SeriesBlock{{}, {}, EmptyBlock(block, interval)});
    merged.units = units;
    merged.type = type;
    if (!PlaceInBlock(values, OverlapOf(block, next_block, start, end, interval), merged.values)) {
      Raise(Status::kCorruptFile, "block " + DateText(block) + " of " + series.Text() + " is too short");
    }
    // A block that would be written as it stands is left alone, and its pages are not touched.
    if (!stored || !SameBlock(*stored, merged)) records_.PutBlock(series, block, merged, BlockDigest(merged.values));
  }
  transaction.Commit();
}

// The blocks are filled in memory, from empty ones: the purge is applied with them.
void RkvFile::WriteAfterPurge(SeriesPurges::Purge& purge, Minutes start, Minutes end, int interval,
                              std::span<const float> values, const std::string& units, const std::string& type) {
  for (Minutes block = BlockStart(start, interval); block < end; block = NextBlockStart(block, interval)) {
    // Seasons of one year fill one block in turns: an empty block is made only for the first of them.
    auto found = purge.written.find(block);
    if (found == purge.written.end()) {
      found = purge.written.emplace(block, SeriesBlock{{}, {}, EmptyBlock(block, interval)}).first;
    }
    SeriesBlock& written = found->second;
    written.units = units;
    written.type = type;
    // Made here at the block's length, so the values always fit.
    PlaceInBlock(values, OverlapOf(block, NextBlockStart(block, interval), start, end, interval), written.values);
  }
}

bool RkvFile::HoldsSeries(const Pathname& series, std::string_view date, std::string_view time,
                          std::span<const float> values, const std::string& units, const std::string& type) {
  ApplyPurges();
  const int interval = SeriesInterval(series);
  const Minutes start = StartTime(date, time, interval);
  const Minutes end = CheckedEnd(start, static_cast<std::int64_t>(values.size()), interval);
  const Minutes first_block = BlockStart(start, interval);
  ReadSnapshot snapshot(db_);
  // One read of every block's identity, matched in step with the blocks the values fill.
  const auto stored = records_.BlockIdentities(series);
  auto next = stored.begin();
  for (Minutes block = first_block; block < end; block = NextBlockStart(block, interval), ++next) {
    if (next == stored.end() || next->first != block) return false;
    const BlockIdentity& identity = next->second;
    if (!identity.digest || identity.units != units || identity.type != type) return false;
    std::vector<float> expected = EmptyBlock(block, interval);
    PlaceInBlock(values, OverlapOf(block, NextBlockStart(block, interval), start, end, interval), expected);
    if (*identity.digest != BlockDigest(expected)) return false;
  }
  return next == stored.end();
}

std::optional<PairedRecord> RkvFile::ReadPaired(const Pathname& pathname) { return records_.FindPaired(pathname); }

void RkvFile::WritePaired(const Pathname& pathname, const PairedRecord& record) {
  CheckWritable();
  Transaction transaction(db_);
  records_.PutPaired(pathname, record);
  transaction.Commit();
}

std::optional<RecordKind> RkvFile::RecordType(const Pathname& pathname) {
  // Purges concern series only: a paired record is looked up without applying them.
  const bool series = IntervalMinutes(pathname.e).has_value();
  if (series) ApplyPurges();
  ReadSnapshot snapshot(db_);
  if (series) {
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
  const bool series = IntervalMinutes(pathname.e).has_value();
  bool purged = false;
  if (series && in_transaction_ && pathname.d.empty()) {
    // Noted even when the file holds none of the series: the writes that follow then fill its blocks in
    // memory, as after any purge, rather than each looking up and writing its blocks under a savepoint.
    std::map<Minutes, StoredBlock> stored = records_.StoredBlocks(pathname);
    const bool held = !stored.empty();
    purges_.Add(pathname, std::move(stored));
    if (held) return true;
    purged = true;
  }
  if (series && !purged) ApplyPurges();
  Transaction transaction(db_);
  bool deleted = false;
  if (series && !purged) {
    const auto block = ParseDate(pathname.d);
    if (pathname.d.empty() || block) deleted = records_.DeleteBlocks(pathname, block) > 0;
  }
  if (!deleted) deleted = records_.DeletePaired(pathname);
  transaction.Commit();
  return deleted;
}

// A full rewrite, but only once a quarter of the file is free: a recompute's new records mostly reuse
// the pages its purge freed, so this seldom runs. (Incremental vacuum would need the pointer-map pages
// of auto_vacuum, set when a file is made and kept up to date by every write.)
void RkvFile::ReclaimFreeSpace() {
  CheckWritable();
  if (in_transaction_) Raise(Status::kBadArgument, "free space is reclaimed outside a transaction");
  const std::int64_t free_pages = db_.QueryInteger("PRAGMA freelist_count");
  const std::int64_t pages = db_.QueryInteger("PRAGMA page_count");
  const std::int64_t page_size = db_.QueryInteger("PRAGMA page_size");
  if (free_pages * page_size < kReclaimMinimumBytes || free_pages * kReclaimFreeShareDivisor < pages) return;
  db_.Execute("VACUUM");
}

std::vector<std::string> RkvFile::Check() {
  ApplyPurges();
  ReadSnapshot snapshot(db_);
  return CheckStore(db_);
}

std::vector<CatalogEntry> RkvFile::FamilyRecords(const RecordFamily& family) {
  ApplyPurges();
  ReadSnapshot snapshot(db_);
  return records_.FamilyRecords(family);
}

void RkvFile::WriteCatalog(const std::string& catalog_file, std::string_view program) {
  ApplyPurges();
  const std::vector<CatalogEntry> entries = [this] {
    ReadSnapshot snapshot(db_);
    return records_.Catalog();
  }();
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
  RkvFile rkv(file, OpenMode::kReadWrite);
  rkv.CheckWritable();
  rkv.db_.Execute("VACUUM");
}

}  // namespace tolv
