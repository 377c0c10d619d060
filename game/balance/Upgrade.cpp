/*
 * Answers questions about level, price and purchase for one upgrade by combining its own lists
 * with the level the save manager holds for an object. The level is fetched anew for each question
 * and nothing about an object is kept here, which lets many objects share one asset.
 */
#include "game/balance/Upgrade.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/persistence/SaveManager.h"

namespace game {

int Upgrade::GetCurrentLevel(Enums::ObjectName objectName) const {
  SaveManager* saves = SaveManager::Instance();
  return saves ? saves->GetUpgradeLevelByUpgradeType(upgradeType, objectName) : startingLevel;
}

int Upgrade::GetMaxLevel() const {
  // The cast comes before the subtraction because an unsigned size of 0 would wrap around. Three
  // values give top level 2.
  return std::max(0, static_cast<int>(upgradeValues.size()) - 1);
}

bool Upgrade::IsMaxLevelReached(Enums::ObjectName objectName) const {
  // An upgrade with no values has top level 0, so it counts as maxed from level 0 on.
  return GetCurrentLevel(objectName) >= GetMaxLevel();
}

int Upgrade::CalculateUpgradeCost(Enums::ObjectName objectName) const {
  const int level = GetCurrentLevel(objectName);
  if (level < 0 || level >= static_cast<int>(upgradeCosts.size())) {
    engine::Log::Error("Upgrade {}: no price for level {} of {} ({} prices)", EnumName(upgradeType),
                       level, EnumName(objectName), upgradeCosts.size());
    return 0;
  }
  return upgradeCosts[static_cast<std::size_t>(level)];
}

bool Upgrade::CanUpgradeWithAd(Enums::ObjectName objectName) const {
  if (upgradeCostsAd.empty()) return false;
  const int level = GetCurrentLevel(objectName);
  // A list shorter than the level simply means no video offer, so unlike a missing money price it
  // is not logged.
  if (level < 0 || level >= static_cast<int>(upgradeCostsAd.size())) return false;
  return upgradeCostsAd[static_cast<std::size_t>(level)] > 0;
}

void Upgrade::Apply(Enums::ObjectName objectName, int amount) const {
  SaveManager* saves = SaveManager::Instance();
  if (!saves) {
    engine::Log::Error("Upgrade {}: no save manager to record the purchase; {} keeps its level",
                       EnumName(upgradeType), EnumName(objectName));
    return;
  }
  saves->IncreaseUpgradeLevelByUpgradeType(upgradeType, objectName, amount);
}

void Upgrade::InitializeWithUpgradeData(const UpgradeData& upgradeData) {
  upgradeCosts = upgradeData.upgradeCosts;
  upgradeCostsAd = upgradeData.upgradeCostsAd;
  upgradeValues = upgradeData.upgradeValues;
}

}  // namespace game
