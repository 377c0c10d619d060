/*
 * Reads a stream or a named file whole into a string, and gives up once the text passes a byte
 * bound. Both readers take 64 KiB at a time and test the size after each append, so the text
 * overshoots the bound by one chunk at the most. The result carries either the text or an error
 * worded to follow the input's name.
 */
#include "engine/core/BoundedRead.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

namespace engine {

namespace {

std::string TooLarge(std::size_t maxBytes) {
  // A bound of 16777216 is told as "16 MiB", one of 1000 as "1000 bytes".
  if (maxBytes % (std::size_t{1} << 20) == 0)
    return fmt::format("holds more than {} MiB", maxBytes >> 20);
  return fmt::format("holds more than {} bytes", maxBytes);
}

}  // namespace

const char* FileKindOf(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "an entry of unknown kind";
}

BoundedRead ReadBounded(std::istream& in, std::size_t maxBytes) {
  BoundedRead result;
  std::string text;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and sets failbit, so gcount tells how much of the
    // buffer is new.
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      result.tooLarge = true;
      result.error = TooLarge(maxBytes);
      return result;
    }
  }
  // Reaching the end sets eofbit and failbit, which is the normal way out; badbit alone means the
  // stream failed.
  if (in.bad()) {
    result.error = fmt::format("cannot be read: {}", std::strerror(errno));
    return result;
  }
  result.text = std::move(text);
  return result;
}

BoundedRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  BoundedRead result;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    result.error = fmt::format("cannot be opened: {}", std::strerror(errno));
    return result;
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the entry checked is the very one read below.
  if (::fstat(fd, &info) != 0) {
    result.error = fmt::format("cannot be read: {}", std::strerror(errno));
  } else if (!S_ISREG(info.st_mode)) {
    result.error = fmt::format("is {}, not a regular file", FileKindOf(info.st_mode));
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    result.tooLarge = true;
    result.error = TooLarge(maxBytes);
  }
  if (!result.error.empty()) {
    ::close(fd);
    return result;
  }
  // A regular file never blocks; the bound still holds should it grow while it is read.
  std::string text;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal arrived before any byte did; nothing is lost by reading again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = fmt::format("cannot be read: {}", std::strerror(errno));
      break;
    }
    if (n == 0) {
      // The text is handed over only at the end of the file, so a failure midway leaves it unset.
      result.text = std::move(text);
      break;
    }
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > maxBytes) {
      result.tooLarge = true;
      result.error = TooLarge(maxBytes);
      break;
    }
  }
  ::close(fd);
  return result;
}

}  // namespace engine
