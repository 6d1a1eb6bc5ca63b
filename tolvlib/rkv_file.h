// rkv_file.h: one open RKV file: regular series in blocks, paired data, record lookup and the catalog.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pathname.h"
#include "record_store.h"
#include "series_purges.h"
#include "sqlite_db.h"
#include "status.h"

namespace tolv {

struct SeriesRead {
  Status status = Status::kOk;  // Ok or one of the missing kinds
  std::int32_t count_read = 0;
  std::string units;
  std::string type;
};

enum class OpenMode {
  kReadWrite,  // creates an RKV file where there is none (or where the file is empty)
  kReadOnly    // never changes the file, and takes no write lock
};

class RkvFile {
 public:
  // Checks the file's identity (an SQLite file of this application and format), not its integrity:
  // that is Check's work.
  RkvFile(const std::string& file, OpenMode mode);

  bool ReadOnly() const { return read_only_; }
  const std::string& File() const { return file_; }

  SeriesRead ReadRegular(const Pathname& series, std::string_view date, std::string_view time, std::span<float> values);
  void WriteRegular(const Pathname& series, std::string_view date, std::string_view time, std::span<const float> values,
                    const std::string& units, const std::string& type);

  std::optional<PairedRecord> ReadPaired(const Pathname& pathname);
  void WritePaired(const Pathname& pathname, const PairedRecord& record);

  std::optional<RecordKind> RecordType(const Pathname& pathname);
  // Inside the caller's transaction, the deletion of a whole series is applied at the latest when the
  // transaction commits (see SeriesPurges); reads through this file see it at once.
  bool DeleteRecord(const Pathname& pathname);

  // True when the file holds the series exactly as writing these values into it alone would leave it:
  // the same blocks, no other block, the same units, type and values.
  bool HoldsSeries(const Pathname& series, std::string_view date, std::string_view time, std::span<const float> values,
                   const std::string& units, const std::string& type);

  // One transaction around many writes: the writes inside commit (and sync) once, at Commit.
  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();
  // Applies the purges noted in the transaction, which stays open.
  void WritePending();

  // Gives free pages back to the file system only when they are a large share of the file, so that a
  // caller may ask after every unit of work without rewriting the file each time.
  void ReclaimFreeSpace();

  // SQLite's integrity check, then the records' own rules; one text per problem found.
  std::vector<std::string> Check();

  void WriteCatalog(const std::string& catalog_file, std::string_view program);
  // The catalog entries of one A and B part, without writing a catalog file.
  std::vector<CatalogEntry> FamilyRecords(const RecordFamily& family);

  // Rewrites the whole file without its free pages (VACUUM).
  static void Squeeze(const std::string& file);

 private:
  void CheckWritable() const;
  bool HoldsNothing();
  void UseLargePages();
  void CreateIfEmpty();
  void CheckFormat();
  void UpgradeFormat();
  // Deletes what the pending purges left stale, so that the tables hold what purging first would have
  // left.
  void ApplyPurges();
  void WriteAfterPurge(SeriesPurges::Purge& purge, Minutes start, Minutes end, int interval,
                       std::span<const float> values, const std::string& units, const std::string& type);

  std::string file_;
  bool read_only_;
  bool in_transaction_ = false;  // the caller's transaction, from BeginTransaction to its end
  Database db_;
  RecordStore records_;
  SeriesPurges purges_;
};

}  // namespace tolv
