#include "app/ContentDir.h"

#include <system_error>

#include "BuildConfig.h"
#include "game/balance/BalanceFile.h"

namespace app {

std::optional<std::filesystem::path> InstalledContentDir(const std::filesystem::path& executable,
                                                         std::string_view fromBinDir) {
  if (executable.empty() || fromBinDir.empty()) return std::nullopt;
  // Lexically: /usr/bin/../share/threadline reads as /usr/share/threadline in messages.
  const auto dir = (executable.parent_path() / fromBinDir).lexically_normal();
  std::error_code ec;
  // The balance file is what every run reads first; a folder without it is not content.
  if (!std::filesystem::is_regular_file(game::BalanceFile::PathIn(dir), ec)) return std::nullopt;
  return dir;
}

std::filesystem::path DefaultContentDir() {
  std::error_code ec;
  // The link names the real file, so a symlink to the executable still finds its prefix.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    if (auto installed = InstalledContentDir(self, threadline::build::kContentFromBinDir))
      return *installed;
  }
  return std::filesystem::path(threadline::build::kSourceDir) / "content";
}

}  // namespace app
