// store_check.cpp: what a sound file holds: intact pages, blocks of their interval's length on block
// boundaries with the digest of their values, paired records whose sizes agree with their counts, and
// texts within their limits.
#include "store_check.h"

#include <cstdint>
#include <cstring>

#include "block_digest.h"
#include "calendar.h"
#include "pathname.h"
#include "status.h"
#include "text_field.h"

namespace tolv {
namespace {

// Stored values are floats, so a block or record of n values must hold n times this many bytes.
constexpr std::int64_t kFloatBytes = sizeof(float);

// A stored pathname must pass the checks that writing it passed.
void CheckParts(const Pathname& pathname, std::vector<std::string>& problems, const std::string& record) {
  // The stored parts are parsed again as written pathnames are; a failure becomes a problem line
  // instead of ending the check.
  try {
    ParsePathname(pathname.Text().c_str());
  } catch (const StoreError& error) {
    problems.push_back(record + ": " + error.what());
  }
}

void CheckText(const std::string& text, std::size_t max_length, const char* what, std::vector<std::string>& problems,
               const std::string& record) {
  // The limit counts bytes of the stored text, the same measure TrimmedField uses when writing.
  if (text.size() > max_length) {
    problems.push_back(record + ": " + what + " \"" + text + "\" is longer than " + std::to_string(max_length));
  }
}

bool HasDigestColumn(Database& db) {
  return db.QueryInteger("SELECT COUNT(*) FROM pragma_table_info('series_block') WHERE name = 'digest'") > 0;
}

void CheckIntegrity(Database& db, std::vector<std::string>& problems) {
  Statement statement(db, "PRAGMA integrity_check");
  while (statement.Step()) {
    const std::string line = statement.Text(0);
    // A sound database yields the single row "ok"; otherwise each row describes one problem and is
    // kept as it stands.
    if (line != "ok") problems.push_back("SQLite: " + line);
  }
}

void CheckBlocks(Database& db, std::vector<std::string>& problems) {
  // When series_block has no digest column, NULL is selected in its place, so column 8 reads as
  // NULL and the digest test below is skipped.
  const std::string digest = HasDigestColumn(db) ? "digest" : "NULL";
  Statement statement(
      db, ("SELECT a, b, c, e, f, block_start, units, type, " + digest + ", vals FROM series_block").c_str());
  while (statement.Step()) {
    // The D part is not stored with a block: it is rebuilt from the block start, so the reported
    // pathname names that block.
    const Minutes start = statement.Integer(5);
    const Pathname pathname{statement.Text(0), statement.Text(1), statement.Text(2),
                            DateText(start),   statement.Text(3), statement.Text(4)};
    const std::string record = "RTS " + pathname.Text();
    CheckParts(pathname, problems, record);
    CheckText(statement.Text(6), kUnitsMax, "units", problems, record);
    CheckText(statement.Text(7), kUnitsMax, "type", problems, record);
    const std::vector<std::byte> bytes = statement.Blob(9);
    const auto interval = IntervalMinutes(pathname.e);
    // Without a known interval neither the boundary nor the expected length can be worked out, so
    // the remaining tests for this block are skipped.
    if (!interval) {
      problems.push_back(record + ": interval \"" + pathname.e + "\" is not one of the store's");
      continue;
    }
    if (BlockStart(start, *interval) != start) {
      problems.push_back(record + ": the block does not start on a block boundary");
      continue;
    }
    // The expected size depends on the block's start as well as its interval, and the digest is
    // only worth comparing once the size matches.
    const std::int64_t expected = BlockValueCount(start, *interval) * kFloatBytes;
    if (static_cast<std::int64_t>(bytes.size()) != expected) {
      problems.push_back(record + ": the block holds " + std::to_string(bytes.size()) + " bytes of values, " +
                         std::to_string(expected) + " expected");
      continue;
    }
    std::vector<float> values(bytes.size() / sizeof(float));
    // The bytes are copied into a float vector rather than read in place, which keeps the floats
    // aligned; an empty blob skips the copy.
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), bytes.size());
    if (!statement.IsNull(8) && statement.Integer(8) != BlockDigest(values)) {
      problems.push_back(record + ": the values do not match their digest");
    }
  }
}

// Labels are NUL-ended texts, one per curve.
void CheckLabels(const std::vector<std::byte>& bytes, std::int64_t curves, std::vector<std::string>& problems,
                 const std::string& record) {
  // count is the number of NUL terminators seen and length the bytes of the label in progress.
  // With two curves, "ab\0cd\0" passes, while "ab\0cd" leaves length 2 and count 1 and is
  // reported.
  std::int64_t count = 0;
  std::size_t length = 0;
  for (const std::byte byte : bytes) {
    if (byte != std::byte{0}) {
      ++length;
      continue;
    }
    if (length > kLabelMax) problems.push_back(record + ": label " + std::to_string(count + 1) + " is too long");
    ++count;
    length = 0;
  }
  if (length != 0 || count != curves) {
    problems.push_back(record + ": the labels are not " + std::to_string(curves) + " texts, one per curve");
  }
}

void CheckPaired(Database& db, std::vector<std::string>& problems) {
  Statement statement(db,
                      "SELECT a, b, c, d, e, f, ordinates, curves, units1, type1, units2, type2, labels, vals"
                      " FROM paired");
  while (statement.Step()) {
    const Pathname pathname{statement.Text(0), statement.Text(1), statement.Text(2),
                            statement.Text(3), statement.Text(4), statement.Text(5)};
    const std::string record = "PD " + pathname.Text();
    CheckParts(pathname, problems, record);
    // Columns 8 to 11 are units1, type1, units2 and type2.
    for (int column = 8; column <= 11; ++column) {
      CheckText(statement.Text(column), kUnitsMax, "unit or type", problems, record);
    }
    const std::int64_t ordinates = statement.Integer(6);
    const std::int64_t curves = statement.Integer(7);
    // Counts above INT32_MAX could not be handed back through the int32_t fields of
    // tolv_paired_header.
    constexpr std::int64_t kCountMax = INT32_MAX;
    if (ordinates < 1 || curves < 1 || ordinates > kCountMax || curves > kCountMax) {
      problems.push_back(record + ": " + std::to_string(ordinates) + " ordinates and " + std::to_string(curves) +
                         " curves are not positive counts");
      continue;
    }
    // Both counts are below 2^31, so the product stays well inside 64 bits.
    const std::int64_t expected = ordinates * (curves + 1) * kFloatBytes;
    const auto stored = static_cast<std::int64_t>(statement.Blob(13).size());
    if (stored != expected) {
      problems.push_back(record + ": the record holds " + std::to_string(stored) + " bytes of values, " +
                         std::to_string(expected) + " expected");
    }
    // A NULL labels column means the record has no labels, which is allowed.
    if (!statement.IsNull(12)) CheckLabels(statement.Blob(12), curves, problems, record);
  }
}

}  // namespace

std::vector<std::string> CheckStore(Database& db) {
  std::vector<std::string> problems;
  // Records on damaged pages may not be readable at all: the check tells where reading stopped.
  const auto run = [&](void (*check)(Database&, std::vector<std::string>&), const char* what) {
    try {
      check(db, problems);
    } catch (const StoreError& error) {
      problems.push_back(std::string(what) + " stopped: " + error.what());
    }
  };
  run(CheckIntegrity, "SQLite's integrity check");
  run(CheckBlocks, "reading the series blocks");
  run(CheckPaired, "reading the paired-data records");
  return problems;
}

}  // namespace tolv
