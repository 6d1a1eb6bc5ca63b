// sqlite_db.cpp: SQLite calls and the mapping of their result codes onto store statuses.
#include "sqlite_db.h"

#include <cstring>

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
}

Database::~Database() { sqlite3_close(db_); }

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

Transaction::Transaction(Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (open_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  db_.Execute("COMMIT");
  open_ = false;
}

Statement::Statement(Database& db, const char* sql) : db_(db) {
  const int result = sqlite3_prepare_v2(db_.db_, sql, -1, &stmt_, nullptr);
  if (result != SQLITE_OK) db_.Fail(result, sql);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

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
