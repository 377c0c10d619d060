// Upgrade: one kind of improvement or timed power-up, as a shared data asset. The same
// asset serves every object of its kind; the level each object has reached is saved per
// (upgradeType, objectName) in the save record (SaveManager). Levels count from 0; the top level
// is upgradeValues count - 1 (0 for an empty list).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "game/balance/UpgradeTypeUpgradeDataEntriesHolder.h"
#include "game/core/Enums.h"

namespace game {

class Upgrade {
 public:
  // Unique within one level's set.
  UpgradeType upgradeType = UpgradeType::PlayerCapacity;
  // Title and descriptions shown in the upgrade panels.
  std::string upgradeName;
  std::string upgradeDescription;
  // The icon picture's asset name; empty for none.
  std::string upgradeIcon;
  // The level an object has before buying anything.
  int startingLevel = 0;
  bool showUnlockText = false;
  // Leave this upgrade out of the designer export of the remote upgrade data.
  bool ignoreRemoteConfig = false;
  std::string descriptionText;
  // Money price of the next level, indexed by the current level.
  std::vector<int> upgradeCosts;
  // Indexed by the current level: above 0 means the next level may also be bought by
  // watching a rewarded video (the number itself is no price).
  std::vector<int> upgradeCostsAd;
  // The effect at each level, as the owner reads it.
  std::vector<float> upgradeValues;
  // Configured in the scene; not used in play.
  engine::ObjectRef<engine::GameObject> upgradeTutorialHolder;

  int GetCurrentLevel(Enums::ObjectName objectName) const;
  int GetMaxLevel() const;
  bool IsMaxLevelReached(Enums::ObjectName objectName) const;
  // upgradeCosts[current level]. Callers ask only below the max level; a list too short
  // for the asked level is a configuration fault: logged, and 0 (no money price).
  int CalculateUpgradeCost(Enums::ObjectName objectName) const;
  bool CanUpgradeWithAd(Enums::ObjectName objectName) const;
  // Raises the saved level by `amount` (and writes the save). No bound check: callers
  // apply only below the max level.
  void Apply(Enums::ObjectName objectName, int amount) const;
  // Replaces the three lists with those of the remote data.
  void InitializeWithUpgradeData(const UpgradeData& upgradeData);

  // The three lists as remote data.
  UpgradeData ToUpgradeData() const { return {upgradeCosts, upgradeCostsAd, upgradeValues}; }

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("upgradeType", self.upgradeType);
    visit("upgradeName", self.upgradeName);
    visit("upgradeDescription", self.upgradeDescription);
    visit("upgradeIcon", self.upgradeIcon);
    visit("startingLevel", self.startingLevel);
    visit("showUnlockText", self.showUnlockText);
    visit("ignoreRemoteConfig", self.ignoreRemoteConfig);
    visit("descriptionText", self.descriptionText);
    visit("upgradeCosts", self.upgradeCosts);
    visit("upgradeCostsAd", self.upgradeCostsAd);
    visit("upgradeValues", self.upgradeValues);
  }
};

}  // namespace game
