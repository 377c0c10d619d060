// Which content folder (levels, balance, upgrade sets) the game reads when no
// --content-dir names one. An installed game carries its content under its prefix
// (<prefix>/bin/threadline reads <prefix>/share/threadline); a binary of the build tree has
// none there and reads content/ of the source tree it was built from.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace app {

// The content folder installed beside `executable` (`fromBinDir` is the way from the
// executable's folder to it), when that folder holds the balance file; none otherwise.
std::optional<std::filesystem::path> InstalledContentDir(const std::filesystem::path& executable,
                                                         std::string_view fromBinDir);

// The installed content of the running executable (/proc/self/exe), or else the source
// tree's content/.
std::filesystem::path DefaultContentDir();

}  // namespace app
