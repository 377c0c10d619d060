#include "app/DataStore.h"

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path DefaultDataDir() {
  // XDG base directory rules: a relative XDG_DATA_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "threadline";
  const char* home = std::getenv("HOME");
  const std::filesystem::path base = home != nullptr && *home != '\0' ? home : ".";
  return base / ".local" / "share" / "threadline";
}

std::filesystem::path DataStoreFile(const std::filesystem::path& dataDir) {
  return dataDir / "prefs.sqlite3";
}

engine::Result<std::unique_ptr<engine::SqliteKeyValueStore>> OpenDataStore(
    const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec)
    return engine::Error("cannot create the data folder " + dataDir.string() + ": " + ec.message());
  return engine::SqliteKeyValueStore::Open(DataStoreFile(dataDir));
}

}  // namespace app
