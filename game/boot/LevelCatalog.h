// The configured order of play (content/levels/levels.json) and every level's file, read
// and checked at boot so a bad level stops the start with a clear message instead of
// failing when the player reaches it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/balance/BalanceValues.h"
#include "game/balance/BossDemands.h"
#include "game/balance/PadPrices.h"
#include "game/content/LevelDefinition.h"
#include "game/persistence/LevelOrderIndex.h"

namespace game {

struct LevelCatalog {
  struct Entry {
    LevelOrderIndex index;  // LevelID is also the level scene's build index (from 2)
    std::string file;       // file name inside content/levels/
    LevelDefinition definition;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("LevelID", self.index.LevelID, kRequired);
      visit("LevelName", self.index.LevelName, kRequired);
      visit("file", self.file, kRequired);
    }
  };

  bool useWithScenes = true;
  bool returnToStartWhenGameFinished = true;
  std::vector<int> excludedLevelIDsAfterGameFinished;
  std::vector<Entry> levels;

  std::vector<LevelOrderIndex> LevelOrder() const;
  const Entry* Find(int levelID) const;
  // Every unlock pad every level places (a pad's `opens` places no further pad).
  std::vector<PricedPad> PricedPads() const;
  // True when `balance` (read from `balanceFile`) prices every pad of every level at 1 or
  // more; else each problem goes to `errors` with the balance file, the table and the pad.
  bool PricesEveryPad(const BalanceValues& balance, const std::string& balanceFile,
                      std::vector<std::string>& errors) const;

  // Every boss office of every level with missions: how many its level's demand entry needs.
  std::vector<BossDemandNeed> BossDemandNeeds() const;
  // True when `balance` gives every office's missions an amount of 1 or more; else each
  // problem goes to `errors` with the balance file, the table, the level and the office.
  bool DemandsEveryMission(const BalanceValues& balance, const std::string& balanceFile,
                           std::vector<std::string>& errors) const;

  // content/levels/levels.json and the files it names; errors name file, field and why. A
  // level that could not be played through is refused here too: one with no entrance for
  // its customers, no exit gate or no stages.
  static std::optional<LevelCatalog> Load(const std::filesystem::path& contentDir,
                                          std::vector<std::string>& errors);
};

}  // namespace game
