// The key-value store on disk: one SQLite file in write-ahead-log mode. Changes collect
// in one transaction that Flush() commits, so a process killed at any moment leaves
// every value as it was at the last flush, never half written.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Opens (or creates) the store file. Fails with a message naming the file and the
  // reason when the file cannot be opened, is not a store, or cannot be written.
  static Result<std::unique_ptr<SqliteKeyValueStore>> Open(const std::filesystem::path& file);
  // Opens an existing store file for reading only: creates no file, folder or table, and
  // every change is refused. A file without the store's table reads as an empty store.
  static Result<std::unique_ptr<SqliteKeyValueStore>> OpenReadOnly(
      const std::filesystem::path& file);

  // Commits what is still pending (an orderly quit keeps the last changes).
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  Result<std::optional<std::string>> Get(std::string_view key) override;
  Status Set(std::string_view key, std::string_view value) override;
  Status Delete(std::string_view key) override;
  Status DeleteAll() override;
  Result<bool> Has(std::string_view key) override;
  Status Flush() override;
  std::string Describe() const override { return _file.string(); }

  const std::filesystem::path& File() const { return _file; }

 private:
  SqliteKeyValueStore(std::filesystem::path file, sqlite3* db, bool readOnly = false);
  Status Prepare();
  Status PrepareReadOnly();
  Error ReadOnlyRefusal(std::string_view what) const;
  Status BeginIfNeeded();
  Error Failure(std::string_view what) const;

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  bool _readOnly = false;
  sqlite3_stmt* _get = nullptr;
  sqlite3_stmt* _set = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _deleteAll = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  std::mutex _mutex;
};

}  // namespace engine
