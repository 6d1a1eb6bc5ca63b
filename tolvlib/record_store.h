// record_store.h: the tables of an RKV file: regular-series blocks and paired-data records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calendar.h"
#include "pathname.h"
#include "sqlite_db.h"

namespace tolv {

// One block of a regular series: every interval of its span, TOLV_MISSING where nothing was written.
struct SeriesBlock {
  std::string units;
  std::string type;
  std::vector<float> values;
};

// The same texts and the same value bytes (so -0 and 0, or two NaNs of other bits, differ).
bool SameBlock(const SeriesBlock& x, const SeriesBlock& y);

// A block as the file holds it: its values as stored bytes, which in a damaged block need not be whole
// numbers.
struct StoredBlock {
  std::string units;
  std::string type;
  std::vector<std::byte> bytes;
};

// True when the stored block has exactly the block's texts and value bytes; a damaged block never does.
bool Holds(const StoredBlock& stored, const SeriesBlock& block);

struct PairedRecord {
  std::int32_t ordinates = 0;
  std::int32_t curves = 0;
  bool horizontal = false;
  std::string units1, type1, units2, type2;
  std::optional<std::vector<std::string>> labels;
  std::vector<float> values;  // ordinates, then each curve
};

// What a caller compares to learn whether a block holds given values: its texts and values' digest.
struct BlockIdentity {
  std::string units;
  std::string type;
  std::optional<std::int64_t> digest;  // none for blocks written before digests were kept
};

enum class RecordKind { kRegular, kPaired };

// The records sharing an A and a B part: one regime's records of one relationship, say.
struct RecordFamily {
  std::string a;
  std::string b;
};

struct CatalogEntry {
  RecordKind kind;
  Pathname pathname;  // a series block carries its block date as D; a whole series none
};

// Series are addressed by A, B, C, E and F; the D part of the given pathname is not looked at.
class RecordStore {
 public:
  explicit RecordStore(Database& db) : db_(db) {}

  void CreateTables();
  // Files of the first format version keep no digests; their blocks get an empty one.
  void AddDigestColumn();

  std::optional<SeriesBlock> FindBlock(const Pathname& series, Minutes block_start);
  // The identity of every block of the series, by ascending block start.
  std::vector<std::pair<Minutes, BlockIdentity>> BlockIdentities(const Pathname& series);
  // `digest` is BlockDigest(block.values), which a caller putting many blocks works out for them all at once.
  void PutBlock(const Pathname& series, Minutes block_start, const SeriesBlock& block, std::int64_t digest);
  // First and last block start of the series, or nothing when it has no block.
  std::optional<std::pair<Minutes, Minutes>> BlockSpan(const Pathname& series);
  // Every block of the series as stored, by its start.
  std::map<Minutes, StoredBlock> StoredBlocks(const Pathname& series);
  // Deletes one block, or every block when block_start is empty; gives the count deleted.
  int DeleteBlocks(const Pathname& series, std::optional<Minutes> block_start);

  std::optional<PairedRecord> FindPaired(const Pathname& pathname);
  void PutPaired(const Pathname& pathname, const PairedRecord& record);
  bool DeletePaired(const Pathname& pathname);

  // Every record, ordered by A, B, C, E, F, kind and time.
  std::vector<CatalogEntry> Catalog();
  // The series (once each, D empty) and the paired records of one A and B part, ordered by C, E, F, kind
  // and D. Each series is found by one seek past the one before it, so its blocks are never read.
  std::vector<CatalogEntry> FamilyRecords(const RecordFamily& family);

 private:
  std::optional<Pathname> NextSeriesOfFamily(const RecordFamily& family, const std::optional<Pathname>& last);
  Database& db_;
};

}  // namespace tolv
