// The configured balance values of GameDataManager: what content/balance.json holds and
// what the remote configuration may replace at first run. Values without a built-in
// default start at 0 / false / empty and are expected from the balance file.
#pragma once

#include <string>
#include <vector>

#include "game/balance/BalanceRecords.h"
#include "game/balance/GameAdvertisementManagerSettings.h"

namespace game {

struct BalanceValues {
  // Copied into the shared ad pacing asset when the manager is configured.
  GameAdvertisementManagerSettings advertisementSettings;
  int showRateUsAfterLevel = 0;
  int showRateUsDuration = 100;
  float rewardedVideoSkipCheckDuration = 2;
  bool showSafetyNextButtons = false;
  bool saveRopeStatue = false;
  bool debugPanelOn = false;
  // Floor material of each level scene: entry k is for build index k + 2.
  std::vector<std::string> materialsForLevel;
  int playerStartMoney = 0;
  float helperAIApproachCooldown = 0;
  float managerAIApproachDuration = 0;
  float unlockWait = 0.5f;
  bool isBossMissionColored = false;
  // Entry i is paid when the level counter is i.
  std::vector<int> moneyRewardByLevel;
  LevelModelUnlockCostEntriesHolder levelModelUnlockCostEntriesHolder;
  LevelManagerDemandAmountsEntriesHolder levelManagerDemandAmountsEntriesHolder;
  LevelRopeCostsEntriesHolder levelRopeCostsEntriesHolder;
  LevelSewingMachineCostsEntriesHolder levelSewingMachineCostsEntriesHolder;
  LevelSewingMachineValuesEntriesHolder levelSewingMachineValuesEntriesHolder;
  LevelRoomCostsEntriesHolder levelHRRoomCostsEntriesHolder;
  LevelRoomCostsEntriesHolder levelStatsRoomCostsEntriesHolder;
  LogoStatsEntriesHolder logoStatsEntriesHolder;
  ModelPowerUpDataEntry modelPowerUpData;
  YarnPowerUpDataEntry yarnPowerUpData;
  YarnInfiniteDataEntry yarnInfiniteData;
  ShopEventDataEntry shopEventData;
  AllMachinesBrandOfferDataEntry allMachinesBrandOfferData;
  OneMachineBrandOfferDataEntry oneMachineBrandOfferData;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("advertisementSettings", self.advertisementSettings);
    visit("showRateUsAfterLevel", self.showRateUsAfterLevel);
    visit("showRateUsDuration", self.showRateUsDuration);
    visit("rewardedVideoSkipCheckDuration", self.rewardedVideoSkipCheckDuration);
    visit("showSafetyNextButtons", self.showSafetyNextButtons);
    visit("saveRopeStatue", self.saveRopeStatue);
    visit("debugPanelOn", self.debugPanelOn);
    visit("materialsForLevel", self.materialsForLevel);
    visit("playerStartMoney", self.playerStartMoney);
    visit("helperAIApproachCooldown", self.helperAIApproachCooldown);
    visit("managerAIApproachDuration", self.managerAIApproachDuration);
    visit("unlockWait", self.unlockWait);
    visit("isBossMissionColored", self.isBossMissionColored);
    visit("moneyRewardByLevel", self.moneyRewardByLevel);
    visit("levelModelUnlockCostEntriesHolder", self.levelModelUnlockCostEntriesHolder);
    visit("levelManagerDemandAmountsEntriesHolder", self.levelManagerDemandAmountsEntriesHolder);
    visit("levelRopeCostsEntriesHolder", self.levelRopeCostsEntriesHolder);
    visit("levelSewingMachineCostsEntriesHolder", self.levelSewingMachineCostsEntriesHolder);
    visit("levelSewingMachineValuesEntriesHolder", self.levelSewingMachineValuesEntriesHolder);
    visit("levelHRRoomCostsEntriesHolder", self.levelHRRoomCostsEntriesHolder);
    visit("levelStatsRoomCostsEntriesHolder", self.levelStatsRoomCostsEntriesHolder);
    visit("logoStatsEntriesHolder", self.logoStatsEntriesHolder);
    visit("modelPowerUpData", self.modelPowerUpData);
    visit("yarnPowerUpData", self.yarnPowerUpData);
    visit("yarnInfiniteData", self.yarnInfiniteData);
    visit("shopEventData", self.shopEventData);
    visit("allMachinesBrandOfferData", self.allMachinesBrandOfferData);
    visit("oneMachineBrandOfferData", self.oneMachineBrandOfferData);
  }
  bool operator==(const BalanceValues&) const = default;
};

}  // namespace game
