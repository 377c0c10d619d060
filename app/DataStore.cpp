/*
 * Finds the player's data folder and opens the key-value store in it, in one of two ways.
 * OpenDataStore makes the folder, takes its lock and only then opens the SQLite file, returning a
 * LockedStore that forwards each call and owns both. OpenDataStoreReadOnly takes no lock and puts
 * an AbsentStore in place of a file that is not there, so callers use the same interface either
 * way.
 */
#include "app/DataStore.h"

#include <cstdlib>
#include <system_error>

#include "app/DataFolderLock.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace app {

namespace {

// The store of a data folder with the folder's lock; the store closes (committing what
// is pending) before the lock is let go.
class LockedStore final : public engine::KeyValueStore {
 public:
  LockedStore(DataFolderLock lock, std::unique_ptr<engine::SqliteKeyValueStore> store)
      : _lock(std::move(lock)), _store(std::move(store)) {}

  engine::Result<std::optional<std::string>> Get(std::string_view key) override {
    return _store->Get(key);
  }
  engine::Status Set(std::string_view key, std::string_view value) override {
    return _store->Set(key, value);
  }
  engine::Status Delete(std::string_view key) override { return _store->Delete(key); }
  engine::Status DeleteAll() override { return _store->DeleteAll(); }
  engine::Result<bool> Has(std::string_view key) override { return _store->Has(key); }
  engine::Status Flush() override { return _store->Flush(); }
  std::string Describe() const override { return _store->Describe(); }

 private:
  // Members are destroyed in reverse order, so _store closes while _lock is still held. Swapping
  // these two lines would let another process in before the store is closed.
  DataFolderLock _lock;
  std::unique_ptr<engine::SqliteKeyValueStore> _store;
};

// A data folder without a store yet: nothing stored, and nothing may be written.
class AbsentStore final : public engine::KeyValueStore {
 public:
  explicit AbsentStore(std::filesystem::path file) : _file(std::move(file)) {}

  engine::Result<std::optional<std::string>> Get(std::string_view) override {
    // A successful Result around an empty optional: a key that is not there is no error.
    return std::optional<std::string>();
  }
  engine::Status Set(std::string_view key, std::string_view) override { return Refuse(key); }
  engine::Status Delete(std::string_view key) override { return Refuse(key); }
  engine::Status DeleteAll() override { return {}; }  // nothing stored, nothing to delete
  engine::Result<bool> Has(std::string_view) override { return false; }
  engine::Status Flush() override { return {}; }
  std::string Describe() const override { return _file.string(); }

 private:
  // Set and Delete both end here, while DeleteAll succeeds because an empty store is already what
  // it asks for.
  engine::Status Refuse(std::string_view key) const {
    return engine::Error(_file.string() + ": could not change '" + std::string(key) +
                         "': opened for reading only");
  }
  std::filesystem::path _file;
};

}  // namespace

std::filesystem::path DefaultDataDir() {
  // XDG base directory rules: a relative XDG_DATA_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty XDG_DATA_HOME is not absolute either, so it falls through to HOME.
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "threadline";
  const char* home = std::getenv("HOME");
  // Without a usable HOME the folder is ./.local/share/threadline, relative to the working
  // directory.
  const std::filesystem::path base = home != nullptr && *home != '\0' ? home : ".";
  return base / ".local" / "share" / "threadline";
}

std::filesystem::path DataStoreFile(const std::filesystem::path& dataDir) {
  return dataDir / "prefs.sqlite3";
}

engine::Result<std::unique_ptr<engine::KeyValueStore>> OpenDataStore(
    const std::filesystem::path& dataDir, bool* inUse) {
  // Cleared here as well, since a folder that cannot be created returns before Acquire clears it.
  if (inUse) *inUse = false;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // create_directories also returns false for a folder that already exists, so ec decides.
  if (ec)
    return engine::Error("cannot create the data folder " + dataDir.string() + ": " + ec.message());
  auto lock = DataFolderLock::Acquire(dataDir, inUse);
  if (!lock) return std::move(lock).TakeError();
  auto store = engine::SqliteKeyValueStore::Open(DataStoreFile(dataDir));
  // On this return the local lock goes out of scope and frees the folder again.
  if (!store) return std::move(store).TakeError();
  return std::unique_ptr<engine::KeyValueStore>(
      std::make_unique<LockedStore>(std::move(lock).Value(), std::move(store).Value()));
}

engine::Result<std::unique_ptr<engine::KeyValueStore>> OpenDataStoreReadOnly(
    const std::filesystem::path& dataDir) {
  const std::filesystem::path file = DataStoreFile(dataDir);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec))
    return std::unique_ptr<engine::KeyValueStore>(std::make_unique<AbsentStore>(file));
  auto store = engine::SqliteKeyValueStore::OpenReadOnly(file);
  if (!store) return std::move(store).TakeError();
  return std::unique_ptr<engine::KeyValueStore>(std::move(store).Value());
}

}  // namespace app
