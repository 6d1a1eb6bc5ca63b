// sqlite_db.cpp: SQLite calls and the mapping of their result codes onto store statuses.
#include "sqlite_db.h"

#include <cstring>

#include "local_disk.h"
#include "status.h"

namespace tolv {

Database::Database(const std::string& file, bool read_only, int busy_timeout_ms) : file_(file) {
  const int flags = read_only ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const int result = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
  if (result != SQLITE_OK) {
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(result);
    sqlite3_close(db_);
    db_ = nullptr;
    Raise(result == SQLITE_CANTOPEN ? Status::kCannotCreate : Status::kIoError,
          "cannot open \"" + file + "\": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busy_timeout_ms);
  if (read_only) return;
  try {
    UseRollbackJournal();
  } catch (...) {
    // The destructor does not run for a constructor that fails.
    sqlite3_close(db_);
    throw;
  }
}

// The journal: a rollback journal (deleted at each commit), not a write-ahead log. Stores live in the
// user's working folders, which are often network shares, where the shared memory of a write-ahead log
// does not work; a log also needs its side files writable, so a store on read-only media could not be
// read. With a rollback journal a reader takes only a shared lock and reads while a writer fills its
// transaction; it waits (busy timeout) only during the writer's commit.
// synchronous FULL: the journal is synced before the file is changed, so a kill or a power loss leaves
// each transaction's before or after state. Syncs are paid per transaction, and callers group each unit
// of work (all of one relationship's records on every regime, one regime's input copy) into one
// transaction.
// The page cache is large enough that a unit of work does not spill into the file before its commit:
// a spill takes the exclusive lock early and would shut readers out for the rest of the transaction.
void Database::UseRollbackJournal() {
  Execute("PRAGMA journal_mode = DELETE");
  Execute("PRAGMA synchronous = FULL");
  Execute("PRAGMA cache_size = -65536");
}

// From now on pages are read through a mapping of the file rather than copied out of the system's cache.
// Asked for once whole series have been read (a relationship that writes its arrays again first reads
// every block it wrote the time before), not at every open: writing into a mapped file costs more than
// the mapping saves where little is read, as in a first compute. Only on a local disk: on a share, a
// read that fails (a dropped connection) would come as a signal that ends the program rather than as an
// error.
void Database::UseMappedReads() {
  if (mapping_decided_) return;
  mapping_decided_ = true;
  if (OnLocalDisk(file_)) Execute("PRAGMA mmap_size = 1073741824");
}

Database::~Database() {
  for (const auto& [sql, statement] : idle_statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

sqlite3_stmt* Database::TakeStatement(const char* sql) {
  const auto idle = idle_statements_.find(sql);
  if (idle != idle_statements_.end()) {
    sqlite3_stmt* statement = idle->second;
    idle_statements_.erase(idle);
    return statement;
  }
  sqlite3_stmt* statement = nullptr;
  const int result = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (result != SQLITE_OK) Fail(result, sql);
  return statement;
}

// A statement in use by an enclosing caller keeps the cache's place; this copy is then dropped.
void Database::ReturnStatement(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (!idle_statements_.try_emplace(sqlite3_sql(statement), statement).second) sqlite3_finalize(statement);
}

void Database::Fail(int result, std::string_view doing) const {
  Status status = Status::kIoError;
  switch (result & 0xff) {
    case SQLITE_NOTADB:
      status = Status::kNotRkvFile;
      break;
    case SQLITE_CORRUPT:
      status = Status::kCorruptFile;
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      status = Status::kBusy;
      break;
    case SQLITE_READONLY:
      status = Status::kReadOnly;
      break;
    default:
      break;
  }
  Raise(status, std::string(doing) + " in \"" + file_ + "\": " + sqlite3_errmsg(db_));
}

void Database::Execute(const char* sql) {
  const int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) Fail(result, sql);
}

std::int64_t Database::QueryInteger(const char* sql) {
  Statement statement(*this, sql);
  return statement.Step() ? statement.Integer(0) : 0;
}

std::string Database::QueryText(const char* sql) {
  Statement statement(*this, sql);
  return statement.Step() ? statement.Text(0) : std::string();
}

int Database::Changes() const { return sqlite3_changes(db_); }

bool Database::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

Transaction::Transaction(Database& db) : db_(db), nested_(db.InTransaction()) {
  db_.Execute(nested_ ? "SAVEPOINT tolv_write" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!open_) return;
  // SQLite may have rolled the whole transaction back already (a full disk, an I/O error).
  if (nested_ && db_.InTransaction()) {
    sqlite3_exec(db_.db_, "ROLLBACK TO tolv_write; RELEASE tolv_write", nullptr, nullptr, nullptr);
  } else if (!nested_) {
    sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void Transaction::Commit() {
  db_.Execute(nested_ ? "RELEASE tolv_write" : "COMMIT");
  open_ = false;
}

ReadSnapshot::ReadSnapshot(Database& db) : db_(db), open_(!db.InTransaction()) {
  if (open_) db_.Execute("BEGIN DEFERRED");
}

ReadSnapshot::~ReadSnapshot() {
  if (open_) sqlite3_exec(db_.db_, "COMMIT", nullptr, nullptr, nullptr);
}

Statement::Statement(Database& db, const char* sql) : db_(db), stmt_(db.TakeStatement(sql)) {}

Statement::~Statement() { db_.ReturnStatement(stmt_); }

Statement& Statement::Bind(std::string_view text) {
  const int result =
      sqlite3_bind_text(stmt_, next_parameter_++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  if (result != SQLITE_OK) db_.Fail(result, sqlite3_sql(stmt_));
  return *this;
}

Statement& Statement::Bind(std::int64_t number) {
  const int result = sqlite3_bind_int64(stmt_, next_parameter_++, number);
  if (result != SQLITE_OK) db_.Fail(result, sqlite3_sql(stmt_));
  return *this;
}

Statement& Statement::BindBlob(std::span<const std::byte> bytes) {
  const int result = sqlite3_bind_blob64(stmt_, next_parameter_++, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  if (result != SQLITE_OK) db_.Fail(result, sqlite3_sql(stmt_));
  return *this;
}

Statement& Statement::BindNull() {
  const int result = sqlite3_bind_null(stmt_, next_parameter_++);
  if (result != SQLITE_OK) db_.Fail(result, sqlite3_sql(stmt_));
  return *this;
}

bool Statement::Step() {
  const int result = sqlite3_step(stmt_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  db_.Fail(result, sqlite3_sql(stmt_));
}

std::int64_t Statement::Integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                         : std::string();
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::vector<std::byte> Statement::Blob(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  std::vector<std::byte> bytes(static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
  if (!bytes.empty()) std::memcpy(bytes.data(), data, bytes.size());
  return bytes;
}

}  // namespace tolv
