// Reading the per-level upgrade sets from content/upgrades/level-<N>.json (one file per
// level; N is the level number of the scenes that use the set). A file holds
//   {"upgrades": [ {"upgradeType": "PlayerCapacity", ... "upgradeValues": [3, 4, 5]}, ... ]}
// and is read strictly; besides types and unknown keys it checks what play relies on:
// each upgradeType once per set, a price for every level that can be bought, and a
// startingLevel within the levels.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/balance/LevelUpgradesEntry.h"

namespace game {

class UpgradeSetFile {
 public:
  struct Result {
    std::optional<LevelUpgradesEntry> entry;
    std::string error;  // file, field and why, when `entry` is empty
  };
  struct AllResult {
    std::optional<std::vector<LevelUpgradesEntry>> sets;  // ordered by level
    std::string error;
  };

  static Result Load(const std::filesystem::path& file, int level);
  static Result Parse(const std::string& text, int level, const std::string& origin);
  // Every level-<N>.json in `folder`; other files are left alone.
  static AllResult LoadFolder(const std::filesystem::path& folder);

  // content/upgrades under `contentDir`.
  static std::filesystem::path FolderIn(const std::filesystem::path& contentDir) {
    return contentDir / "upgrades";
  }
  // The level of a file named "level-<N>.json", or nothing for any other name.
  static std::optional<int> LevelOfFileName(const std::string& fileName);
};

}  // namespace game
