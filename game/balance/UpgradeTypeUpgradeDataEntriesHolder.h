// Remote upgrade data ("level1_upgrades_data" ...): new price and value lists for the
// upgrades of one level's set, by upgrade type name. The JSON keys are the field names:
//   {"UpgradeDataEntries": [{"UpgradeType": "PlayerCapacity",
//                            "UpgradeData": {"upgradeCosts": [..], "upgradeCostsAd": [..],
//                                            "upgradeValues": [..]}}]}
#pragma once

#include <string>
#include <vector>

#include "game/content/JsonReader.h"

namespace game {

struct UpgradeData {
  std::vector<int> upgradeCosts;
  std::vector<int> upgradeCostsAd;
  std::vector<float> upgradeValues;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("upgradeCosts", self.upgradeCosts);
    visit("upgradeCostsAd", self.upgradeCostsAd);
    visit("upgradeValues", self.upgradeValues);
  }
  bool operator==(const UpgradeData&) const = default;
};

struct UpgradeTypeUpgradeDataEntry {
  // The exact name of an UpgradeType value, letter case included.
  std::string UpgradeType;
  game::UpgradeData UpgradeData;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("UpgradeType", self.UpgradeType);
    visit("UpgradeData", self.UpgradeData);
  }
  bool operator==(const UpgradeTypeUpgradeDataEntry&) const = default;
};

struct UpgradeTypeUpgradeDataEntriesHolder {
  std::vector<UpgradeTypeUpgradeDataEntry> UpgradeDataEntries;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("UpgradeDataEntries", self.UpgradeDataEntries);
  }
  bool operator==(const UpgradeTypeUpgradeDataEntriesHolder&) const = default;
};

}  // namespace game
