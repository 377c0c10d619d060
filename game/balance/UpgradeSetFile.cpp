#include "game/balance/UpgradeSetFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace game {

namespace {

// The rules a set must follow beyond its JSON types. Throws JsonFieldError.
void CheckSet(const nlohmann::json& root, const std::vector<std::shared_ptr<Upgrade>>& upgrades) {
  std::set<UpgradeType> seen;
  for (std::size_t i = 0; i < upgrades.size(); ++i) {
    const Upgrade& u = *upgrades[i];
    const std::string path = "upgrades[" + std::to_string(i) + "]";
    if (!root.at("upgrades").at(i).contains("upgradeType"))
      throw JsonFieldError(path + ".upgradeType", "missing");
    if (!seen.insert(u.upgradeType).second)
      throw JsonFieldError(path + ".upgradeType",
                           fmt::format("{} is already in this set", EnumName(u.upgradeType)));
    const int maxLevel = u.GetMaxLevel();
    if (u.startingLevel < 0 || u.startingLevel > maxLevel)
      throw JsonFieldError(path + ".startingLevel", fmt::format("{} is outside the levels 0 to {}",
                                                                u.startingLevel, maxLevel));
    // A purchase at level L reads upgradeCosts[L], for every L from startingLevel below max.
    if (static_cast<int>(u.upgradeCosts.size()) < maxLevel)
      throw JsonFieldError(path + ".upgradeCosts",
                           fmt::format("{} prices for levels 0 to {}: needs at least {}",
                                       u.upgradeCosts.size(), maxLevel - 1, maxLevel));
  }
}

}  // namespace

std::optional<int> UpgradeSetFile::LevelOfFileName(const std::string& fileName) {
  constexpr std::string_view kPrefix = "level-";
  constexpr std::string_view kSuffix = ".json";
  if (fileName.size() <= kPrefix.size() + kSuffix.size() || !fileName.starts_with(kPrefix) ||
      !fileName.ends_with(kSuffix))
    return std::nullopt;
  const char* first = fileName.data() + kPrefix.size();
  const char* last = fileName.data() + fileName.size() - kSuffix.size();
  int level = 0;
  auto [end, ec] = std::from_chars(first, last, level);
  if (ec != std::errc{} || end != last) return std::nullopt;
  return level;
}

UpgradeSetFile::Result UpgradeSetFile::Parse(const std::string& text, int level,
                                             const std::string& origin) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return {std::nullopt, fmt::format("{}: not valid JSON: {}", origin, e.what())};
  }
  try {
    LevelUpgradesEntry entry;
    entry.Level = level;
    const JsonReadOptions strict{.rejectUnknownKeys = true};
    JsonObjectReader reader(root, "", strict);
    reader.Required("upgrades", entry.Upgrades);
    reader.Finish();
    CheckSet(root, entry.Upgrades);
    return {std::move(entry), {}};
  } catch (const JsonFieldError& e) {
    if (e.Field().empty()) return {std::nullopt, fmt::format("{}: {}", origin, e.Why())};
    return {std::nullopt, fmt::format("{}: field {}: {}", origin, e.Field(), e.Why())};
  }
}

UpgradeSetFile::Result UpgradeSetFile::Load(const std::filesystem::path& file, int level) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return {std::nullopt, fmt::format("{}: cannot open ({})", file.string(), std::strerror(errno))};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), level, file.string());
}

UpgradeSetFile::AllResult UpgradeSetFile::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::pair<int, std::filesystem::path>> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (auto level = LevelOfFileName(it->path().filename().string()))
      files.emplace_back(*level, it->path());
  }
  if (ec)
    return {std::nullopt,
            fmt::format("{}: cannot read the folder ({})", folder.string(), ec.message())};
  if (files.empty())
    return {std::nullopt, fmt::format("{}: no level-<N>.json upgrade set in it", folder.string())};
  std::sort(files.begin(), files.end());
  std::vector<LevelUpgradesEntry> sets;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // "level-1.json" and "level-01.json" would both be level 1.
    if (i > 0 && files[i].first == files[i - 1].first)
      return {std::nullopt,
              fmt::format("{}: level {} already comes from {}", files[i].second.string(),
                          files[i].first, files[i - 1].second.string())};
    auto result = Load(files[i].second, files[i].first);
    if (!result.entry) return {std::nullopt, result.error};
    sets.push_back(std::move(*result.entry));
  }
  return {std::move(sets), {}};
}

}  // namespace game
