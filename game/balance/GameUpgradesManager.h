// GameUpgradesManager: the upgrade sets of every level, the current level's set, and the
// remote upgrade data that may replace the sets' price and value lists at first run.
//
//   sets .................. levelsAndUpgrades (configured), GetUpgradesByLevel
//   current set ........... SetLevelUpgrades (by the level's LevelUpgradesController)
//   remote data ........... ReadRemoteUpgradeData: "level1_upgrades_data" ... in order
//   designer exports ...... FillExportHoldersFromConfiguredSets, ExportLevelNUpgradeDataAsJson
//
// A single-instance component (MonoSingleton): found on demand, never creates or removes a
// copy. It reads the remote data in Start, when GameDataManager's useRemoteConfigs is set.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "game/balance/DesignerExport.h"
#include "game/balance/LevelUpgradesEntry.h"
#include "game/balance/UpgradeTypeUpgradeDataEntriesHolder.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class RemoteConfig;
}  // namespace engine

namespace game {

class GameUpgradesManager : public MonoSingleton<GameUpgradesManager> {
 public:
  // The sets, one per level number (configured).
  std::vector<LevelUpgradesEntry> levelsAndUpgrades;
  // Remote data, and the designer export holders, for the levels numbered 1, 2 and 3.
  UpgradeTypeUpgradeDataEntriesHolder level1UpgradesData;
  UpgradeTypeUpgradeDataEntriesHolder level2UpgradesData;
  UpgradeTypeUpgradeDataEntriesHolder level3UpgradesData;

  // The first upgrade of that type in the current set, or nullptr.
  std::shared_ptr<Upgrade> GetUpgradeByUpgradeType(UpgradeType upgradeType) const;
  // The Upgrades of the first entry with that Level, or nothing.
  std::optional<std::vector<std::shared_ptr<Upgrade>>> GetUpgradesByLevel(int level) const;
  // Makes `level` the current one; a level without a set leaves no current set.
  void SetLevelUpgrades(int level);

  int CurrentLevel() const { return _currentLevel; }
  const std::optional<std::vector<std::shared_ptr<Upgrade>>>& CurrentLevelUpgrades() const {
    return _currentLevelUpgrades;
  }

  // First run: with `useRemoteConfigs`, reads "level1_upgrades_data", "level2_upgrades_data"
  // and "level3_upgrades_data" in that order; each present value is stored as that level's
  // holder and its entries replace the lists of the matching upgrades of that level's set.
  // A value that is not valid JSON, and an entry that does not fit or names no UpgradeType,
  // is skipped with one log line; everything else keeps its configured lists. The workers'
  // upgrades must also be playable (a hire of 0 to 5 workers, a capacity of 1 or more, a
  // speed above 0, a price for every level): lists that are not keep the built-in ones.
  void ReadRemoteUpgradeData(const engine::RemoteConfig& remote, bool useRemoteConfigs);

  void Start() override;

  // The holder of level 1, 2 or 3 (nullptr for any other number).
  UpgradeTypeUpgradeDataEntriesHolder* UpgradesDataOfLevel(int level);

  // Designer tool: fills holder N from the set with Level N (N = 1, 2, 3), leaving out
  // upgrades marked ignoreRemoteConfig. A level without a set gets an empty holder.
  void FillExportHoldersFromConfiguredSets();

  using ExportResult = DesignerExport::Result;
  ExportResult ExportLevel1UpgradeDataAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportLevel2UpgradeDataAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportLevel3UpgradeDataAsJson(const std::filesystem::path& folder) const;

 private:
  int _currentLevel = 0;
  std::optional<std::vector<std::shared_ptr<Upgrade>>> _currentLevelUpgrades;
};

}  // namespace game
