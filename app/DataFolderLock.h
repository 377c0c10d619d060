// The data folder belongs to one game process at a time: two processes writing the same
// store would overwrite each other's progress without a word. The game holds an advisory
// lock (flock) on a lock file in the folder for the whole run; a second one is refused.
// Readers (`save show`) take no lock and may look while the game runs.
#pragma once

#include <filesystem>

#include "engine/core/Result.h"

namespace app {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "threadline.lock";

  // Takes the lock of `dataDir` (the folder must exist), or says why not: another
  // process holds it (`inUse`, when given, is then set), or the lock file cannot be made.
  static engine::Result<DataFolderLock> Acquire(const std::filesystem::path& dataDir,
                                                bool* inUse = nullptr);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  // Releases the lock (closing the file does).
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : _fd(fd) {}
  int _fd = -1;
};

}  // namespace app
