#include "game/balance/DesignerExport.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "game/core/QuotedText.h"

namespace game {

namespace {

// A path in a message: the folder is outside input (a command line's --out), so it is
// quoted with its control bytes escaped.
std::string Shown(const std::filesystem::path& path) {
  return QuotedText(path.string(), 1024);
}

// The length check keeps prefix and extension from sharing characters. Whatever lies between them
// counts, so "RopeCosts.txt" and "RopeCosts_old.txt" match as well as "RopeCosts1.txt".
bool MatchesBaseGlob(const std::string& name, std::string_view baseName) {
  constexpr std::string_view kExtension = ".txt";
  return name.size() >= baseName.size() + kExtension.size() && name.starts_with(baseName) &&
         name.ends_with(kExtension);
}

}  // namespace

// A folder that is missing or cannot be opened sets the error code, the loop never runs and the
// count is 0.
int DesignerExport::CountExisting(const std::filesystem::path& folder, std::string_view baseName) {
  int count = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec) && MatchesBaseGlob(it->path().filename().string(), baseName))
      ++count;
  }
  return count;
}

std::filesystem::path DesignerExport::NextPath(const std::filesystem::path& folder,
                                               std::string_view baseName) {
  std::error_code ec;
  // With files 1 and 3 present the count is 2, so 3 is tried first, found taken, and 4 is
  // returned.
  for (int n = CountExisting(folder, baseName) + 1;; ++n) {
    auto path = folder / fmt::format("{}{}.txt", baseName, n);
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return path;
  }
}

DesignerExport::Result DesignerExport::Write(const std::filesystem::path& folder,
                                             std::string_view baseName, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    return {false, folder,
            fmt::format("{}: cannot create the folder ({})", Shown(folder), ec.message())};

  // The file is created here and now, or the next number is tried: an entry of any kind
  // under the name (a file, a folder, a symbolic link, even one pointing nowhere) is never
  // followed or overwritten, so an export cannot write outside the folder.
  std::filesystem::path path;
  int fd = -1;
  for (int n = CountExisting(folder, baseName) + 1; fd < 0; ++n) {
    path = folder / fmt::format("{}{}.txt", baseName, n);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST)
      return {false, path,
              fmt::format("{}: cannot create ({})", Shown(path), std::strerror(errno))};
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = errno;
      ::close(fd);
      return {false, path, fmt::format("{}: cannot write ({})", Shown(path), std::strerror(error))};
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0)
    return {false, path, fmt::format("{}: cannot write ({})", Shown(path), std::strerror(errno))};
  engine::Log::Info("Exported {}", Shown(path));
  return {true, path, {}};
}

}  // namespace game
