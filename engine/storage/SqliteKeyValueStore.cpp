#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Clears a statement's bindings and state however the step ended.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* _statement;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC: the text outlives the step, which runs before the caller returns.
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_STATIC);
}

}  // namespace

Result<std::unique_ptr<SqliteKeyValueStore>> SqliteKeyValueStore::Open(
    const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    std::error_code ec;
    const auto folder = file.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      message += " (the folder " + folder.string() + " does not exist)";
    else if (std::filesystem::is_directory(file, ec))
      message += " (it is a folder)";
    return Error(file.string() + ": could not open the key-value store: " + message);
  }
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(file, db));
  // SQLite silently falls back to reading when the file is write-protected; a store
  // that cannot keep progress must say so now, not at the first save.
  if (sqlite3_db_readonly(db, "main") == 1)
    return Error(file.string() + ": the key-value store is read-only (no permission to write it)");
  if (Status status = store->Prepare(); !status) return std::move(status).TakeError();
  return store;
}

Result<std::unique_ptr<SqliteKeyValueStore>> SqliteKeyValueStore::OpenReadOnly(
    const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return Error(file.string() + ": there is no key-value store here");
  // A read-only connection to a store in WAL mode makes the -wal and -shm files when
  // they are missing and leaves them behind. They are missing only while no process has
  // the store open, and then every value is in the main file: read it as immutable, which
  // creates nothing. While a game runs, the files exist and are shared as usual.
  std::filesystem::path wal = file;
  wal += "-wal";
  const bool writerActive = std::filesystem::exists(wal, ec);
  std::string uri = "file:";
  for (const char c : std::filesystem::absolute(file, ec).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  uri += writerActive ? "?mode=ro" : "?mode=ro&immutable=1";
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return Error(file.string() + ": could not open the key-value store for reading: " + message);
  }
  std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(file, db, true));
  if (Status status = store->PrepareReadOnly(); !status) return std::move(status).TakeError();
  return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, sqlite3* db, bool readOnly)
    : _file(std::move(file)), _db(db), _readOnly(readOnly) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  if (_db != nullptr && sqlite3_get_autocommit(_db) == 0 && _commit != nullptr) {
    if (sqlite3_step(_commit) != SQLITE_DONE)
      Log::Error("{}: could not commit the last changes on close: {}", _file.string(),
                 sqlite3_errmsg(_db));
    sqlite3_reset(_commit);
  }
  for (sqlite3_stmt* statement : {_get, _set, _delete, _deleteAll, _begin, _commit})
    sqlite3_finalize(statement);
  sqlite3_close_v2(_db);
}

Error SqliteKeyValueStore::Failure(std::string_view what) const {
  return Error(_file.string() + ": could not " + std::string(what) + ": " + sqlite3_errmsg(_db));
}

Status SqliteKeyValueStore::Prepare() {
  sqlite3_extended_result_codes(_db, 1);
  // A second process (the save tools while the game runs) may hold the lock briefly.
  sqlite3_busy_timeout(_db, 2000);
  // WAL: a commit appends to the log, readers never see a half-made change. NORMAL
  // syncs at checkpoints only: a crash of the process loses nothing that was committed,
  // a power cut at worst the last few commits, and the file always stays whole.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
  if (sqlite3_exec(_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
    return Failure("set up the key-value store");
  struct Text {
    sqlite3_stmt** statement;
    const char* sql;
  };
  const Text statements[] = {
      {&_get, "SELECT value FROM kv WHERE key = ?1"},
      {&_set,
       "INSERT INTO kv (key, value) VALUES (?1, ?2) "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&_delete, "DELETE FROM kv WHERE key = ?1"},
      {&_deleteAll, "DELETE FROM kv"},
      {&_begin, "BEGIN IMMEDIATE"},
      {&_commit, "COMMIT"},
  };
  for (const Text& s : statements)
    if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
        SQLITE_OK)
      return Failure("prepare the key-value store");
  return {};
}

Status SqliteKeyValueStore::PrepareReadOnly() {
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, 2000);
  sqlite3_stmt* table = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'",
                         -1, &table, nullptr) != SQLITE_OK)
    return Failure("read the key-value store");
  const int rc = sqlite3_step(table);
  sqlite3_finalize(table);
  if (rc == SQLITE_DONE) return {};  // no table yet: nothing stored
  if (rc != SQLITE_ROW) return Failure("read the key-value store");
  if (sqlite3_prepare_v3(_db, "SELECT value FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                         &_get, nullptr) != SQLITE_OK)
    return Failure("prepare the key-value store");
  return {};
}

Error SqliteKeyValueStore::ReadOnlyRefusal(std::string_view what) const {
  return Error(_file.string() + ": could not " + std::string(what) + ": opened for reading only");
}

Status SqliteKeyValueStore::BeginIfNeeded() {
  if (sqlite3_get_autocommit(_db) == 0) return {};
  StatementUse use(_begin);
  if (sqlite3_step(_begin) != SQLITE_DONE) return Failure("start a transaction");
  return {};
}

Result<std::optional<std::string>> SqliteKeyValueStore::Get(std::string_view key) {
  std::lock_guard lock(_mutex);
  if (_get == nullptr) return std::optional<std::string>();  // a read-only file without the table
  StatementUse use(_get);
  if (BindText(_get, 1, key) != SQLITE_OK) return Failure("read a value");
  const int rc = sqlite3_step(_get);
  if (rc == SQLITE_DONE) return std::optional<std::string>();
  if (rc != SQLITE_ROW) return Failure("read '" + std::string(key) + "'");
  const auto* text = static_cast<const char*>(sqlite3_column_blob(_get, 0));
  const int size = sqlite3_column_bytes(_get, 0);
  return std::optional<std::string>(std::string(text != nullptr ? text : "", size));
}

Status SqliteKeyValueStore::Set(std::string_view key, std::string_view value) {
  if (_readOnly) return ReadOnlyRefusal("write '" + std::string(key) + "'");
  std::lock_guard lock(_mutex);
  if (Status status = BeginIfNeeded(); !status) return status;
  StatementUse use(_set);
  if (BindText(_set, 1, key) != SQLITE_OK || BindText(_set, 2, value) != SQLITE_OK ||
      sqlite3_step(_set) != SQLITE_DONE)
    return Failure("write '" + std::string(key) + "'");
  return {};
}

Status SqliteKeyValueStore::Delete(std::string_view key) {
  if (_readOnly) return ReadOnlyRefusal("delete '" + std::string(key) + "'");
  std::lock_guard lock(_mutex);
  if (Status status = BeginIfNeeded(); !status) return status;
  StatementUse use(_delete);
  if (BindText(_delete, 1, key) != SQLITE_OK || sqlite3_step(_delete) != SQLITE_DONE)
    return Failure("delete '" + std::string(key) + "'");
  return {};
}

Status SqliteKeyValueStore::DeleteAll() {
  if (_readOnly) return ReadOnlyRefusal("delete every key");
  std::lock_guard lock(_mutex);
  if (Status status = BeginIfNeeded(); !status) return status;
  StatementUse use(_deleteAll);
  if (sqlite3_step(_deleteAll) != SQLITE_DONE) return Failure("delete every key");
  return {};
}

Result<bool> SqliteKeyValueStore::Has(std::string_view key) {
  auto value = Get(key);
  if (!value) return std::move(value).TakeError();
  return value->has_value();
}

Status SqliteKeyValueStore::Flush() {
  std::lock_guard lock(_mutex);
  if (sqlite3_get_autocommit(_db) != 0) return {};
  StatementUse use(_commit);
  if (sqlite3_step(_commit) != SQLITE_DONE) {
    Error error = Failure("commit");
    // SQLite rolls some failures back by itself; the caller must know the changes are gone.
    if (sqlite3_get_autocommit(_db) != 0)
      return Error(error.Message() + " (the changes since the last flush were lost)");
    return error;
  }
  return {};
}

}  // namespace engine
