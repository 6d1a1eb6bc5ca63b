// sqlite_db.h: a thin RAII layer over SQLite that turns every SQLite failure into a store status.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolv {

class Statement;

class Database {
 public:
  // Opens (read_only) or opens-or-creates the file; waits busy_timeout_ms for another writer's lock.
  Database(const std::string& file, bool read_only, int busy_timeout_ms);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Execute(const char* sql);
  std::int64_t QueryInteger(const char* sql);
  std::string QueryText(const char* sql);
  int Changes() const;
  // True while a transaction (explicit, or a read snapshot) is open on the connection.
  bool InTransaction() const;

  // Reads pages through a mapping of the file from now on, where the file is on a local disk.
  void UseMappedReads();
  // Raises the status that matches SQLite's result code, naming what was being done.
  [[noreturn]] void Fail(int result, std::string_view doing) const;

 private:
  void UseRollbackJournal();
  // Prepared statements are kept by their text: a unit of work runs the same few statements thousands
  // of times, and parsing them again would cost more than running them.
  sqlite3_stmt* TakeStatement(const char* sql);
  void ReturnStatement(sqlite3_stmt* statement);

  friend class Statement;
  friend class Transaction;
  friend class ReadSnapshot;
  sqlite3* db_ = nullptr;
  bool mapping_decided_ = false;  // UseMappedReads looks at the file system once
  std::string file_;
  std::unordered_map<std::string, sqlite3_stmt*> idle_statements_;
};

// Makes one write atomic. Outside a transaction it is an immediate transaction: it takes the write lock
// first, so that a read-merge-write never loses another process's write. Inside the caller's transaction
// it is a savepoint: no commit (and no sync) of its own, and a failing write is undone without undoing
// the caller's earlier writes. Rolls back unless Commit ran.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool nested_;
  bool open_ = true;
};

// A read that spans several statements sees one state of the file and takes the shared lock once.
// Inside a transaction it does nothing. It takes no write lock.
class ReadSnapshot {
 public:
  explicit ReadSnapshot(Database& db);
  ~ReadSnapshot();
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

 private:
  Database& db_;
  bool open_;
};

class Statement {
 public:
  Statement(Database& db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds parameters 1, 2, ... in order.
  Statement& Bind(std::string_view text);
  Statement& Bind(std::int64_t number);
  Statement& BindBlob(std::span<const std::byte> bytes);
  Statement& BindNull();
  // True while a row is available.
  bool Step();

  std::int64_t Integer(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;
  std::vector<std::byte> Blob(int column) const;

 private:
  Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
  int next_parameter_ = 1;
};

}  // namespace tolv
