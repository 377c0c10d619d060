// GameDataManager: every balance number that is not part of an upgrade (timings, start
// money, level rewards, per-level price and value tables, the timed offers' settings).
// Its values are configured (content/balance.json, or the built-in defaults) and may be
// replaced once by the remote configuration when the manager first runs.
//
//   properties ............ read by the other subsystems through `instance`
//   by-level lookups ...... Get...ByLevel: the list of the first entry with that level
//   remote replacement .... ReadRemoteConfigs (first run, only with useRemoteConfigs)
//   designer exports ...... Export...: current values to numbered files in a folder
//
// Lifecycle: the first manager created becomes `instance` and survives scene loads; a
// later copy destroys its own object. The remote values are read in Start.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/balance/BalanceValues.h"
#include "game/balance/BossDemands.h"
#include "game/balance/DesignerExport.h"
#include "game/balance/GameAdvertisementManagerSettings.h"
#include "game/balance/PadPrices.h"

namespace engine {
class RemoteConfig;
}  // namespace engine

namespace game {

class GameDataManager : public engine::Component {
 public:
  // The one manager, or nullptr before it is created (and once it is gone).
  static GameDataManager* instance() { return _instance.Get(); }

  // Whether remote values are read at all, here and for the upgrades.
  bool useRemoteConfigs = true;
  // Every unlock pad of the levels (the boot lists them): a remote price table that leaves
  // one of them without a price, or prices anything below 1, is not taken.
  std::vector<PricedPad> pricedPads;
  // Every boss office of the levels (the boot lists them): a remote demand table that leaves
  // one of their missions without a target of 1 or more is not taken.
  std::vector<BossDemandNeed> bossDemandNeeds;

  GameDataManager();
  explicit GameDataManager(BalanceValues configured);

  // Sets the configured values (before the first run). The ad pacing values go into the
  // shared asset, which stays the same object.
  void Configure(BalanceValues configured);
  // Shares an ad pacing asset that other objects (the advertising manager) hold too; its
  // current fields are kept.
  void SetAdvertisementSettings(std::shared_ptr<GameAdvertisementManagerSettings> settings);

  // First run: when useRemoteConfigs is set, replaces values with remote ones, key by key in
  // a fixed order. A remote value that does not fit keeps the configured value for its key,
  // with one log line naming the key.
  void ReadRemoteConfigs(const engine::RemoteConfig& remote);

  void Awake() override;
  // Reads the remote configuration of the world's services (engine::Services).
  void Start() override;

  // ---- Properties ----
  const std::shared_ptr<GameAdvertisementManagerSettings>& AdvertisementSettings() const {
    return _advertisementSettings;
  }
  int ShowRateUsAfterLevel() const { return _values.showRateUsAfterLevel; }
  int ShowRateUsDuration() const { return _values.showRateUsDuration; }
  float RewardedVideoSkipCheckDuration() const { return _values.rewardedVideoSkipCheckDuration; }
  bool ShowSafetyNextButtons() const { return _values.showSafetyNextButtons; }
  bool SaveRopeStatue() const { return _values.saveRopeStatue; }
  bool DebugPanelOn() const { return _values.debugPanelOn; }
  const std::vector<std::string>& materialsForLevel() const { return _values.materialsForLevel; }
  int PlayerStartMoney() const { return _values.playerStartMoney; }
  float HelperAIApproachCooldown() const { return _values.helperAIApproachCooldown; }
  float ManagerAIApproachDuration() const { return _values.managerAIApproachDuration; }
  float UnlockWait() const { return _values.unlockWait; }
  bool IsBossMissionColored() const { return _values.isBossMissionColored; }
  const std::vector<int>& MoneyRewardByLevel() const { return _values.moneyRewardByLevel; }
  // The record types share these names, hence the qualified types.
  const game::LevelModelUnlockCostEntriesHolder& LevelModelUnlockCostEntriesHolder() const {
    return _values.levelModelUnlockCostEntriesHolder;
  }
  const game::LevelManagerDemandAmountsEntriesHolder& LevelManagerDemandAmountsEntriesHolder()
      const {
    return _values.levelManagerDemandAmountsEntriesHolder;
  }
  const game::LevelRopeCostsEntriesHolder& LevelRopeCostsEntriesHolder() const {
    return _values.levelRopeCostsEntriesHolder;
  }
  const game::LevelSewingMachineCostsEntriesHolder& LevelSewingMachineCostsEntriesHolder() const {
    return _values.levelSewingMachineCostsEntriesHolder;
  }
  const game::LevelSewingMachineValuesEntriesHolder& LevelSewingMachineValuesEntriesHolder() const {
    return _values.levelSewingMachineValuesEntriesHolder;
  }
  const game::LevelRoomCostsEntriesHolder& LevelHRRoomCostsEntriesHolder() const {
    return _values.levelHRRoomCostsEntriesHolder;
  }
  const game::LevelRoomCostsEntriesHolder& LevelStatsRoomCostsEntriesHolder() const {
    return _values.levelStatsRoomCostsEntriesHolder;
  }
  const game::LogoStatsEntriesHolder& LogoStatsEntriesHolder() const {
    return _values.logoStatsEntriesHolder;
  }
  const ModelPowerUpDataEntry& ModelPowerUpData() const { return _values.modelPowerUpData; }
  const YarnPowerUpDataEntry& YarnPowerUpData() const { return _values.yarnPowerUpData; }
  const YarnInfiniteDataEntry& YarnInfiniteData() const { return _values.yarnInfiniteData; }
  const ShopEventDataEntry& ShopEventData() const { return _values.shopEventData; }
  const AllMachinesBrandOfferDataEntry& AllMachinesBrandOfferData() const {
    return _values.allMachinesBrandOfferData;
  }
  const OneMachineBrandOfferDataEntry& OneMachineBrandOfferData() const {
    return _values.oneMachineBrandOfferData;
  }

  // All current values at once (the ad pacing values as the shared asset holds them).
  BalanceValues Values() const;

  // The price of an unlock pad on `level` (see PadPrices.h), or nothing.
  std::optional<int> PadPrice(Enums::UnlockType unlockType, Enums::ObjectName objectName,
                              int level) const;

  // ---- By-level lookups: nothing when no entry has that level ----
  std::optional<std::vector<int>> GetModelUnlockCostsByLevel(int level) const;
  std::optional<std::vector<int>> GetManagerDemandAmountsByLevel(int level) const;
  std::optional<std::vector<int>> GetRopeCostsByLevel(int level) const;
  std::optional<std::vector<int>> GetRopeRefillCostsByLevel(int level) const;
  std::optional<std::vector<int>> GetRopeRevenuesByLevel(int level) const;
  std::optional<std::vector<int>> GetSewingMachineCostsByLevel(int level) const;
  std::optional<std::vector<int>> GetSewingMachineValuesByLevel(int level) const;

  // ---- Designer exports into `folder` (see DesignerExport) ----
  using ExportResult = DesignerExport::Result;
  ExportResult ExportModelPowerUpDataAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportYarnPowerUpDataAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportYarnInfiniteDataAsJson(const std::filesystem::path& folder) const;
  ExportResult ExporShopEventDataAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportOneMachineBrandOfferDataAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportAllMachinesBrandOfferDataAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportModelUnlockCostsAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportManagerDemandAmountsAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportRopeCostsAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportSewingMachineCostsAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportSewingMachineValuesAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportHRRoomCostsAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportStatsRoomCostsAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportLogoStatsAsJson(const std::filesystem::path& folder) const;
  ExportResult ExportLevelMoneyRewardAmountsAsText(const std::filesystem::path& folder) const;
  // Every export above, in that order; stops at the first failure.
  std::vector<ExportResult> ExportAll(const std::filesystem::path& folder) const;

 private:
  // Replaces the price table `table` with the remote one at `key` when it prices every pad of
  // its kind; otherwise keeps it, with one line naming the key.
  template <typename Table>
  void ReadRemotePrices(const engine::RemoteConfig& remote, const char* key,
                        Table BalanceValues::*table, Enums::UnlockType kind);

  BalanceValues _values;
  std::shared_ptr<GameAdvertisementManagerSettings> _advertisementSettings;

  static inline engine::SingleInstance<GameDataManager> _instance;
};

}  // namespace game
