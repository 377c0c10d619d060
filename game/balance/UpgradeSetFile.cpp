/*
 * Loads upgrade sets from JSON files and refuses any that break the rules. LoadFolder picks files
 * by name, sorts them by level and passes each to Load, which reads the text for Parse. Parse
 * first reads the fields, then checks the rules between them. Failures come back as error text in
 * the result, and one bad file fails the whole folder.
 */
#include "game/balance/UpgradeSetFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

#include "game/content/JsonReader.h"

namespace game {

namespace {

// The rules a set must follow beyond its JSON types.
void CheckSet(const nlohmann::json& root, const std::vector<std::shared_ptr<Upgrade>>& upgrades,
              FieldErrors& errors) {
  // Problems are gathered rather than stopping at the first, so one run can report several
  // entries.
  std::set<UpgradeType> seen;
  for (std::size_t i = 0; i < upgrades.size(); ++i) {
    const Upgrade& u = *upgrades[i];
    const std::string path = IndexPath("upgrades", i);
    // The raw JSON is consulted because an absent key leaves the default PlayerCapacity in the
    // record, which looks the same as a written one. Skipping the entry also keeps that default
    // from being reported as a duplicate.
    if (!root.at("upgrades").at(i).contains("upgradeType")) {
      errors.Fail(path + ".upgradeType", "missing");
      continue;
    }
    if (!seen.insert(u.upgradeType).second)
      errors.Fail(path + ".upgradeType",
                  fmt::format("{} is already in this set", EnumName(u.upgradeType)));
    // Three upgradeValues give maxLevel 2: startingLevel may be 0 to 2, and at least two prices
    // are needed, for levels 0 and 1. With no values maxLevel is 0 and no price is required.
    const int maxLevel = u.GetMaxLevel();
    if (u.startingLevel < 0 || u.startingLevel > maxLevel)
      errors.Fail(path + ".startingLevel",
                  fmt::format("{} is outside the levels 0 to {}", u.startingLevel, maxLevel));
    // A purchase at level L reads upgradeCosts[L], for every L from startingLevel below max.
    if (static_cast<int>(u.upgradeCosts.size()) < maxLevel)
      errors.Fail(path + ".upgradeCosts",
                  fmt::format("{} prices for levels 0 to {}: needs at least {}",
                              u.upgradeCosts.size(), maxLevel - 1, maxLevel));
  }
}

}  // namespace

std::optional<int> UpgradeSetFile::LevelOfFileName(const std::string& fileName) {
  constexpr std::string_view kPrefix = "level-";
  constexpr std::string_view kSuffix = ".json";
  // The strict size test demands at least one character between prefix and suffix, so
  // "level-.json" is refused.
  if (fileName.size() <= kPrefix.size() + kSuffix.size() || !fileName.starts_with(kPrefix) ||
      !fileName.ends_with(kSuffix))
    return std::nullopt;
  const char* first = fileName.data() + kPrefix.size();
  const char* last = fileName.data() + fileName.size() - kSuffix.size();
  int level = 0;
  auto [end, ec] = std::from_chars(first, last, level);
  // The number must reach right up to the suffix: "level-2b.json" stops at the b and gives
  // nothing, while "level-01.json" gives 1.
  if (ec != std::errc{} || end != last) return std::nullopt;
  return level;
}

UpgradeSetFile::Result UpgradeSetFile::Parse(const std::string& text, int level,
                                             const std::string& origin) {
  JsonParseResult parsed = ParseJson(text);
  if (!parsed.value) return {std::nullopt, ParseErrorLine(origin, parsed.error)};
  FieldErrors errors(origin);
  LevelUpgradesEntry entry;
  entry.Level = level;
  FieldReader reader(errors, *parsed.value, "", JsonReadOptions{.rejectUnknownKeys = true});
  reader.Required("upgrades", entry.Upgrades);
  reader.Finish();
  // The set's rules only mean something for a set whose entries all read.
  if (errors.Ok()) CheckSet(*parsed.value, entry.Upgrades, errors);
  // Tested again here because CheckSet may have added errors to a set that read well.
  if (!errors.Ok()) return {std::nullopt, FieldErrorLines(origin, errors)};
  return {std::move(entry), {}};
}

UpgradeSetFile::Result UpgradeSetFile::Load(const std::filesystem::path& file, int level) {
  std::string error;
  auto text = ReadTextFile(file.string(), error);
  if (!text) return {std::nullopt, error};
  return Parse(*text, level, file.string());
}

UpgradeSetFile::AllResult UpgradeSetFile::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::pair<int, std::filesystem::path>> files;
  // The error_code forms report a failure through ec instead of throwing. It is examined after the
  // loop, so a listing that breaks off midway is refused rather than used in part.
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
  // Pairs sort by level number first, so level 2 comes before level 10, unlike in a sort by name.
  // Equal levels also become neighbours, which is why comparing each file with the one before it
  // finds every duplicate.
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
