// record_store.cpp: SQL of the RKV tables; values are stored as little-endian float32 blobs.
#include "record_store.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <tuple>

#include "block_digest.h"
#include "record_checks.h"

namespace tolv {
namespace {

// Blobs hold the floats' native bytes, so this only builds where those bytes are already
// little-endian.
static_assert(std::endian::native == std::endian::little, "blobs hold little-endian float32");

// A view of the vector's own storage, valid only while the vector lives.
std::span<const std::byte> AsBytes(const std::vector<float>& values) { return std::as_bytes(std::span(values)); }

// Byte for byte, as one memcmp: a comparison of std::byte ranges goes a byte at a time.
bool SameBytes(std::span<const std::byte> x, std::span<const std::byte> y) {
  // The memcmp is skipped for empty ranges, whose data() may be null.
  return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size()) == 0);
}

// Labels are kept as one blob, each label ended by a NUL (labels are C texts, so none holds a NUL).
std::vector<std::byte> JoinLabels(const std::vector<std::string>& labels) {
  std::vector<std::byte> bytes;
  for (const std::string& label : labels) {
    for (const char c : label) bytes.push_back(static_cast<std::byte>(c));
    bytes.push_back(std::byte{0});
  }
  return bytes;
}

// Example: bytes "ab", NUL, NUL, "c", NUL give "ab", "" and "c": each NUL opens a new label, and
// the label still open at the end is dropped, along with any bytes after the last NUL. An empty
// blob gives no labels.
std::vector<std::string> SplitLabels(const std::vector<std::byte>& bytes) {
  std::vector<std::string> labels(1);
  for (const std::byte b : bytes) {
    if (b == std::byte{0}) {
      labels.emplace_back();
    } else {
      labels.back().push_back(static_cast<char>(b));
    }
  }
  labels.pop_back();
  return labels;
}

// Binds A, B, C, E and F for ?1 to ?5 of kSeriesKey; D is never bound, and the block start chained
// after it fills ?6.
Statement& BindSeries(Statement& statement, const Pathname& series) {
  return statement.Bind(series.a).Bind(series.b).Bind(series.c).Bind(series.e).Bind(series.f);
}

// All six parts, in the order of the paired table's key.
Statement& BindFull(Statement& statement, const Pathname& pathname) {
  return statement.Bind(pathname.a)
      .Bind(pathname.b)
      .Bind(pathname.c)
      .Bind(pathname.d)
      .Bind(pathname.e)
      .Bind(pathname.f);
}

// The series key shared by the block queries; where one block is meant, block_start is added as
// ?6.
constexpr const char* kSeriesKey = "a = ?1 AND b = ?2 AND c = ?3 AND e = ?4 AND f = ?5";

}  // namespace

bool SameBlock(const SeriesBlock& x, const SeriesBlock& y) {
  return x.units == y.units && x.type == y.type && SameBytes(AsBytes(x.values), AsBytes(y.values));
}

// A stored blob whose length is not a whole number of floats differs in size from any block's
// values, so it never matches.
bool Holds(const StoredBlock& stored, const SeriesBlock& block) {
  return stored.units == block.units && stored.type == block.type && SameBytes(stored.bytes, AsBytes(block.values));
}

void RecordStore::CreateTables() {
  // Both tables are WITHOUT ROWID and keyed on the pathname parts, so INSERT OR REPLACE on an
  // existing key overwrites that row. series_block has no D column: a series' blocks are told
  // apart by block_start.
  db_.Execute(
      "CREATE TABLE series_block(a TEXT NOT NULL, b TEXT NOT NULL, c TEXT NOT NULL, e TEXT NOT NULL,"
      " f TEXT NOT NULL, block_start INTEGER NOT NULL, units TEXT NOT NULL, type TEXT NOT NULL,"
      " digest INTEGER, vals BLOB NOT NULL, PRIMARY KEY(a, b, c, e, f, block_start)) WITHOUT ROWID;"
      "CREATE TABLE paired(a TEXT NOT NULL, b TEXT NOT NULL, c TEXT NOT NULL, d TEXT NOT NULL,"
      " e TEXT NOT NULL, f TEXT NOT NULL, ordinates INTEGER NOT NULL, curves INTEGER NOT NULL,"
      " horizontal INTEGER NOT NULL, units1 TEXT NOT NULL, type1 TEXT NOT NULL, units2 TEXT NOT NULL,"
      " type2 TEXT NOT NULL, labels BLOB, vals BLOB NOT NULL, PRIMARY KEY(a, b, c, d, e, f)) WITHOUT ROWID;");
}

// The digest sits before the values in new files, so that reading it does not walk the values' pages.
void RecordStore::AddDigestColumn() { db_.Execute("ALTER TABLE series_block ADD COLUMN digest INTEGER"); }

// Selects no vals, so listing identities does not load any block's values.
std::vector<std::pair<Minutes, BlockIdentity>> RecordStore::BlockIdentities(const Pathname& series) {
  Statement statement(db_, (std::string("SELECT block_start, units, type, digest FROM series_block WHERE ") +
                            kSeriesKey + " ORDER BY block_start")
                               .c_str());
  BindSeries(statement, series);
  std::vector<std::pair<Minutes, BlockIdentity>> identities;
  while (statement.Step()) {
    // The digest stays empty where the column is NULL.
    BlockIdentity identity{statement.Text(1), statement.Text(2), std::nullopt};
    if (!statement.IsNull(3)) identity.digest = statement.Integer(3);
    identities.emplace_back(statement.Integer(0), std::move(identity));
  }
  return identities;
}

// Nothing when no block starts there; a found block with an overlong text or a blob of odd length
// fails CORRUPT_RECORD instead.
std::optional<SeriesBlock> RecordStore::FindBlock(const Pathname& series, Minutes block_start) {
  Statement statement(
      db_, (std::string("SELECT units, type, vals FROM series_block WHERE ") + kSeriesKey + " AND block_start = ?6")
               .c_str());
  BindSeries(statement, series).Bind(block_start);
  if (!statement.Step()) return std::nullopt;
  return SeriesBlock{CheckedUnits(statement.Text(0), series, "units"), CheckedUnits(statement.Text(1), series, "type"),
                     CheckedFloats(statement.Blob(2), series)};
}

// A block already at this start is replaced whole: texts, digest and values.
void RecordStore::PutBlock(const Pathname& series, Minutes block_start, const SeriesBlock& block, std::int64_t digest) {
  Statement statement(db_,
                      "INSERT OR REPLACE INTO series_block(a, b, c, e, f, block_start, units, type, digest, vals)"
                      " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  BindSeries(statement, series)
      .Bind(block_start)
      .Bind(block.units)
      .Bind(block.type)
      .Bind(digest)
      .BindBlob(AsBytes(block.values));
  statement.Step();
}

// Each bound its own query: SQLite seeks a lone MIN or MAX on the key, but reads every block (values and
// all) for the two together.
std::optional<std::pair<Minutes, Minutes>> RecordStore::BlockSpan(const Pathname& series) {
  // The ")" closes each subselect, giving "SELECT (SELECT MIN(block_start) FROM ... WHERE key),
  // (SELECT MAX(block_start) FROM ... WHERE key)"; both use the numbered ?1 to ?5, so one set of
  // five binds serves them.
  const std::string where = std::string(" FROM series_block WHERE ") + kSeriesKey + ")";
  Statement statement(db_, ("SELECT (SELECT MIN(block_start)" + where + ", (SELECT MAX(block_start)" + where).c_str());
  BindSeries(statement, series);
  // The outer SELECT yields one row even for a series with no blocks, whose MIN is NULL.
  if (!statement.Step() || statement.IsNull(0)) return std::nullopt;
  return std::pair{statement.Integer(0), statement.Integer(1)};
}

// The bytes are not checked here, so damaged blocks come back as stored for Holds to compare.
std::map<Minutes, StoredBlock> RecordStore::StoredBlocks(const Pathname& series) {
  Statement statement(db_, (std::string("SELECT block_start, units, type, vals FROM series_block WHERE ") + kSeriesKey +
                            " ORDER BY block_start")
                               .c_str());
  BindSeries(statement, series);
  std::map<Minutes, StoredBlock> blocks;
  while (statement.Step()) {
    // Rows come ordered by block_start, so each one goes in at the end of the map, where the hint
    // points.
    blocks.emplace_hint(blocks.end(), statement.Integer(0),
                        StoredBlock{statement.Text(1), statement.Text(2), statement.Blob(3)});
  }
  // A store that held this series likely holds the next ones this connection purges.
  if (!blocks.empty()) db_.UseMappedReads();
  return blocks;
}

// The ?6 condition is added to the SQL and bound only when a start is given; the count is
// db_.Changes() read right after this statement's step, 0 when nothing matched.
int RecordStore::DeleteBlocks(const Pathname& series, std::optional<Minutes> block_start) {
  std::string sql = std::string("DELETE FROM series_block WHERE ") + kSeriesKey;
  if (block_start) sql += " AND block_start = ?6";
  Statement statement(db_, sql.c_str());
  BindSeries(statement, series);
  if (block_start) statement.Bind(*block_start);
  statement.Step();
  return db_.Changes();
}

// All columns are decoded before CheckPairedRecord, so counts are checked against the values and
// labels as read; the int32 casts follow a passed check, which bounds both counts to 1 to
// INT32_MAX.
std::optional<PairedRecord> RecordStore::FindPaired(const Pathname& pathname) {
  Statement statement(db_,
                      "SELECT ordinates, curves, horizontal, units1, type1, units2, type2, labels, vals FROM paired"
                      " WHERE a = ?1 AND b = ?2 AND c = ?3 AND d = ?4 AND e = ?5 AND f = ?6");
  BindFull(statement, pathname);
  if (!statement.Step()) return std::nullopt;
  PairedRecord record;
  record.horizontal = statement.Integer(2) != 0;
  record.units1 = CheckedUnits(statement.Text(3), pathname, "units 1");
  record.type1 = CheckedUnits(statement.Text(4), pathname, "type 1");
  record.units2 = CheckedUnits(statement.Text(5), pathname, "units 2");
  record.type2 = CheckedUnits(statement.Text(6), pathname, "type 2");
  // NULL labels stay empty (no labels); an empty blob instead splits into zero labels and fails
  // the per-curve count, as curves is at least 1.
  if (!statement.IsNull(7)) record.labels = SplitLabels(statement.Blob(7));
  record.values = CheckedFloats(statement.Blob(8), pathname);
  CheckPairedRecord(statement.Integer(0), statement.Integer(1), record, pathname);
  record.ordinates = static_cast<std::int32_t>(statement.Integer(0));
  record.curves = static_cast<std::int32_t>(statement.Integer(1));
  return record;
}

// Fifteen positional parameters in column order: the six parts, then the nine fields; labels are
// bound as a blob or as NULL, so the count holds either way.
void RecordStore::PutPaired(const Pathname& pathname, const PairedRecord& record) {
  Statement statement(db_,
                      "INSERT OR REPLACE INTO paired(a, b, c, d, e, f, ordinates, curves, horizontal, units1, type1,"
                      " units2, type2, labels, vals) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  BindFull(statement, pathname)
      .Bind(record.ordinates)
      .Bind(record.curves)
      .Bind(std::int64_t{record.horizontal ? 1 : 0})
      .Bind(record.units1)
      .Bind(record.type1)
      .Bind(record.units2)
      .Bind(record.type2);
  if (record.labels) {
    statement.BindBlob(JoinLabels(*record.labels));
  } else {
    statement.BindNull();
  }
  statement.BindBlob(AsBytes(record.values));
  statement.Step();
}

// True only when a row was deleted.
bool RecordStore::DeletePaired(const Pathname& pathname) {
  Statement statement(db_, "DELETE FROM paired WHERE a = ?1 AND b = ?2 AND c = ?3 AND d = ?4 AND e = ?5 AND f = ?6");
  BindFull(statement, pathname);
  statement.Step();
  return db_.Changes() > 0;
}

// Each stored block becomes an entry of its own with its block date as D, so a series of twelve
// blocks lists twelve times; paired records keep their own D and sort with a start of 0.
std::vector<CatalogEntry> RecordStore::Catalog() {
  struct Row {
    CatalogEntry entry;
    Minutes start;
  };
  std::vector<Row> rows;
  Statement series(db_, "SELECT a, b, c, e, f, block_start FROM series_block");
  while (series.Step()) {
    const Minutes start = series.Integer(5);
    rows.push_back({{RecordKind::kRegular,
                     {series.Text(0), series.Text(1), series.Text(2), DateText(start), series.Text(3), series.Text(4)}},
                    start});
  }
  Statement paired(db_, "SELECT a, b, c, d, e, f FROM paired");
  while (paired.Step()) {
    rows.push_back({{RecordKind::kPaired,
                     {paired.Text(0), paired.Text(1), paired.Text(2), paired.Text(3), paired.Text(4), paired.Text(5)}},
                    0});
  }
  // D comes last and kind before start, so within one A, B, C, E, F the regular entries (kRegular
  // is first) precede paired ones, and blocks go by time rather than by the text of their date.
  const auto key = [](const Row& row) {
    const Pathname& p = row.entry.pathname;
    return std::tie(p.a, p.b, p.c, p.e, p.f, row.entry.kind, row.start, p.d);
  };
  std::sort(rows.begin(), rows.end(), [&key](const Row& x, const Row& y) { return key(x) < key(y); });
  std::vector<CatalogEntry> entries;
  entries.reserve(rows.size());
  for (Row& row : rows) entries.push_back(std::move(row.entry));
  return entries;
}

// The first series of the family after `last` (the first of all without one). A row value such as
// (c, e, f) > (?, ?, ?) seeks only on C and then reads every block of that C; an equal prefix with a
// range on the next part seeks straight past the series, so it goes part by part.
std::optional<Pathname> RecordStore::NextSeriesOfFamily(const RecordFamily& family,
                                                        const std::optional<Pathname>& last) {
  // Each seek keeps a prefix of C, E, F equal, takes a range on the next part, and orders by the
  // rest with LIMIT 1 to get the least series after it.
  static constexpr const char* kSeeks[] = {
      "SELECT c, e, f FROM series_block WHERE a = ?1 AND b = ?2 AND c = ?3 AND e = ?4 AND f > ?5 ORDER BY f LIMIT 1",
      "SELECT c, e, f FROM series_block WHERE a = ?1 AND b = ?2 AND c = ?3 AND e > ?4 ORDER BY e, f LIMIT 1",
      "SELECT c, e, f FROM series_block WHERE a = ?1 AND b = ?2 AND c > ?3 ORDER BY c, e, f LIMIT 1",
  };
  // D is left empty: the entry names the whole series, not one block.
  const auto found = [&family](Statement& seek) {
    return Pathname{family.a, family.b, seek.Text(0), "", seek.Text(1), seek.Text(2)};
  };
  if (!last) {
    Statement first(db_, "SELECT c, e, f FROM series_block WHERE a = ?1 AND b = ?2 ORDER BY c, e, f LIMIT 1");
    first.Bind(family.a).Bind(family.b);
    return first.Step() ? std::optional(found(first)) : std::nullopt;
  }
  // The first seek keeps C and E and binds all three parts, the next keeps C and binds two, the last one.
  const std::string* const parts[] = {&last->c, &last->e, &last->f};
  // Example: after C1, E1, F1, the first seek asks for C1, E1 with F above F1; failing that, C1
  // with E above E1; failing that, C above C1. kept 3 uses kSeeks[0] with three binds, kept 1 uses
  // kSeeks[2] with C only; when all three fail, the family has no further series.
  for (std::size_t kept = std::size(kSeeks); kept > 0; --kept) {
    Statement seek(db_, kSeeks[std::size(kSeeks) - kept]);
    seek.Bind(family.a).Bind(family.b);
    for (std::size_t part = 0; part < kept; ++part) seek.Bind(*parts[part]);
    if (seek.Step()) return found(seek);
  }
  return std::nullopt;
}

// The loop ends when no series follows the last one found, giving each series once however many
// blocks it has.
std::vector<CatalogEntry> RecordStore::FamilyRecords(const RecordFamily& family) {
  std::vector<CatalogEntry> entries;
  for (std::optional<Pathname> last = NextSeriesOfFamily(family, std::nullopt); last;
       last = NextSeriesOfFamily(family, last)) {
    entries.push_back({RecordKind::kRegular, *last});
  }
  // Paired rows are read in whatever order SQLite gives; the sort below places them among the
  // series.
  Statement paired(db_, "SELECT c, d, e, f FROM paired WHERE a = ?1 AND b = ?2");
  paired.Bind(family.a).Bind(family.b);
  while (paired.Step()) {
    entries.push_back(
        {RecordKind::kPaired, {family.a, family.b, paired.Text(0), paired.Text(1), paired.Text(2), paired.Text(3)}});
  }
  // With the same C, E and F, a series (kRegular) comes before paired records, and paired records
  // are then ordered by D.
  const auto key = [](const CatalogEntry& entry) {
    const Pathname& p = entry.pathname;
    return std::tie(p.c, p.e, p.f, entry.kind, p.d);
  };
  std::sort(entries.begin(), entries.end(),
            [&key](const CatalogEntry& x, const CatalogEntry& y) { return key(x) < key(y); });
  return entries;
}

}  // namespace tolv
