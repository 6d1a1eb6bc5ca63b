/*
 * Every row of an arrays store's two SQLite tables, series blocks and paired data, is read into
 * one map for comparing stores. Rows are grouped by their A and B parts, keyed by the remaining
 * key parts, and valued by their content columns joined in order.
 */
#include "tests/compute/stored_records.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace quor {

namespace {

std::string Column(sqlite3_stmt* statement, int column) {
  // Each column is read as a blob, so bytes after an embedded zero are kept, and a NULL gives an
  // empty string.
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return bytes == nullptr ? std::string()
                          : std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

// Columns: A, B, C, the rest of the record's key, then its content.
std::map<RecordGroup, Records> StoredGroups(const std::filesystem::path& store) {
  std::map<RecordGroup, Records> groups;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  for (const char* sql : {"SELECT a, b, c, e || '/' || f || '/' || block_start, units, type, vals FROM series_block",
                          "SELECT a, b, c, d || '/' || e || '/' || f, ordinates, curves, units1, type1, units2, type2,"
                          " labels, vals FROM paired"}) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const RecordGroup group = Column(statement, 0) + "/" + Column(statement, 1);
      std::string content;
      // Columns from index 4 on are content, each followed by "|", so fields stay aligned even
      // when some are empty.
      for (int column = 4; column < sqlite3_column_count(statement); ++column)
        content += Column(statement, column) + "|";
      // The key is C plus the rest of the key; a duplicate key keeps the last row read.
      groups[group][Column(statement, 2) + "/" + Column(statement, 3)] = content;
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return groups;
}

}  // namespace quor
