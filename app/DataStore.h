// Where the game keeps the player's data on this machine, and the store there.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Result.h"
#include "engine/storage/KeyValueStore.h"

namespace app {

// $XDG_DATA_HOME/threadline, or ~/.local/share/threadline when that is not set.
std::filesystem::path DefaultDataDir();
// The key-value store file inside a data folder.
std::filesystem::path DataStoreFile(const std::filesystem::path& dataDir);
// Opens the store in `dataDir` for the game (or a tool that writes), creating the folder
// first. The returned store holds the folder's lock (DataFolderLock) for as long as it
// lives: while another process has the folder, this fails saying so (and sets `inUse`, when
// given, so that a tool can tell a refusal from a failure).
engine::Result<std::unique_ptr<engine::KeyValueStore>> OpenDataStore(
    const std::filesystem::path& dataDir, bool* inUse = nullptr);
// Opens the store in `dataDir` for reading only, without the lock: creates no folder and
// no file, and answers "nothing stored" where there is no store.
engine::Result<std::unique_ptr<engine::KeyValueStore>> OpenDataStoreReadOnly(
    const std::filesystem::path& dataDir);

}  // namespace app
