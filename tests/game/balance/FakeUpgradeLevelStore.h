// Saved upgrade levels in a map, answering the upgrade's startingLevel (given per type)
// for a level never bought, the way the save manager does.
#pragma once

#include <map>
#include <utility>

#include "game/balance/UpgradeLevelStore.h"

namespace test {

class FakeUpgradeLevelStore final : public game::UpgradeLevelStore {
 public:
  int GetLevel(game::UpgradeType type, game::Enums::ObjectName objectName) const override {
    auto it = levels.find({type, objectName});
    if (it != levels.end()) return it->second;
    auto start = startingLevels.find(type);
    return start == startingLevels.end() ? 0 : start->second;
  }
  void Increase(game::UpgradeType type, game::Enums::ObjectName objectName, int amount) override {
    auto it = levels.find({type, objectName});
    if (it == levels.end())
      levels[{type, objectName}] = GetLevel(type, objectName) + amount;
    else
      it->second += amount;
    ++writes;
  }

  std::map<std::pair<game::UpgradeType, game::Enums::ObjectName>, int> levels;
  std::map<game::UpgradeType, int> startingLevels;
  int writes = 0;
};

}  // namespace test
