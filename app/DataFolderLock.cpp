/*
 * Keeps a data folder for one process by holding an exclusive flock on a file in it. Acquire opens
 * the file, tries the lock without waiting and hands the descriptor to the returned object; the
 * lock then lasts as long as that descriptor, which moves pass on and the destructor closes.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace app {

engine::Result<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& dataDir,
                                                       bool* inUse) {
  if (inUse) *inUse = false;
  const std::filesystem::path file = dataDir / kFileName;
  // O_NOFOLLOW: a link put in the lock file's place is not followed.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0)
    return engine::Error("cannot create the lock file " + file.string() + ": " +
                         std::strerror(errno));
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // close may overwrite errno, so the reason is kept first.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      if (inUse) *inUse = true;
      return engine::Error("the data folder " + dataDir.string() +
                           " is in use by another threadline process (quit it first, or choose "
                           "another folder with --data-dir)");
    }
    return engine::Error("cannot lock the data folder " + dataDir.string() + ": " +
                         std::strerror(error));
  }
  return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (_fd >= 0) ::close(_fd);
    // Leaves -1 behind, so the moved-from object closes nothing; the self check above keeps a lock
    // from closing itself.
    _fd = std::exchange(other._fd, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace app
