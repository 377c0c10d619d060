// Where the game keeps the player's data on this machine, and the store there.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace app {

// $XDG_DATA_HOME/threadline, or ~/.local/share/threadline when that is not set.
std::filesystem::path DefaultDataDir();
// The key-value store file inside a data folder.
std::filesystem::path DataStoreFile(const std::filesystem::path& dataDir);
// Opens the store in `dataDir`, creating the folder first.
engine::Result<std::unique_ptr<engine::SqliteKeyValueStore>> OpenDataStore(
    const std::filesystem::path& dataDir);

}  // namespace app
