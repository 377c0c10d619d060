#include "game/balance/DesignerExport.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace game {

namespace {

bool MatchesBaseGlob(const std::string& name, std::string_view baseName) {
  constexpr std::string_view kExtension = ".txt";
  return name.size() >= baseName.size() + kExtension.size() && name.starts_with(baseName) &&
         name.ends_with(kExtension);
}

}  // namespace

std::filesystem::path DesignerExport::NextPath(const std::filesystem::path& folder,
                                               std::string_view baseName) {
  int count = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec) && MatchesBaseGlob(it->path().filename().string(), baseName))
      ++count;
  }
  for (int n = count + 1;; ++n) {
    auto path = folder / fmt::format("{}{}.txt", baseName, n);
    if (!std::filesystem::exists(path, ec)) return path;
  }
}

DesignerExport::Result DesignerExport::Write(const std::filesystem::path& folder,
                                             std::string_view baseName, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    return {false, folder,
            fmt::format("{}: cannot create the folder ({})", folder.string(), ec.message())};

  const auto path = NextPath(folder, baseName);
  std::ofstream out(path, std::ios::binary);
  if (out) out << text;
  if (out) out.close();
  if (!out) {
    return {false, path, fmt::format("{}: cannot write ({})", path.string(), std::strerror(errno))};
  }
  engine::Log::Info("Exported {}", path.string());
  return {true, path, {}};
}

}  // namespace game
