// One level's upgrade set: the level number of a scene and its shared upgrade assets.
#pragma once

#include <memory>
#include <vector>

#include "game/balance/Upgrade.h"

namespace game {

struct LevelUpgradesEntry {
  int Level = 0;
  std::vector<std::shared_ptr<Upgrade>> Upgrades;
};

}  // namespace game
