// Reading outside input whole (a remote configuration file, a save given to a tool) without
// letting it fill the memory or hold the process: the input is read up to a bound, and a
// named file must be a regular file, opened without waiting, so that a FIFO nobody writes
// or a device that never ends (/dev/zero) is refused at once instead of read for ever.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {

// The inputs read this way are a few kilobytes; anything near this is not one of them.
inline constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

struct BoundedRead {
  std::optional<std::string> text;  // the whole input, when it was read
  bool tooLarge = false;            // more than the bound came (or the file is larger)
  // Why not, worded to follow the input's name: "holds more than 16 MiB", "is a FIFO, not a
  // regular file", "cannot be opened: No such file or directory".
  std::string error;
};

// The whole of `in`, or the reason once more than `maxBytes` come or the stream fails.
BoundedRead ReadBounded(std::istream& in, std::size_t maxBytes = kMaxInputBytes);

// The whole of the regular file `path`. Anything else under the name (a FIFO, a device, a
// folder, a socket) is refused without reading from it, as is a file above `maxBytes`.
BoundedRead ReadRegularFile(const std::filesystem::path& path,
                            std::size_t maxBytes = kMaxInputBytes);

// What kind of entry a stat mode is, for messages: "a FIFO", "a character device", "a folder".
const char* FileKindOf(mode_t mode);

}  // namespace engine
