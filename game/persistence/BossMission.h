// One of the boss's cloth missions of the current level.
#pragma once

#include "game/persistence/SaveFields.h"

namespace game {

struct BossMission {
  int collectedMaterials = 0;
  int id = 0;
  bool isCompleted = false;
  int targetValue = 0;

  template <typename Self, typename Visit>
  static void SaveFields(Self& self, Visit&& visit) {
    visit("collectedMaterials", self.collectedMaterials);
    visit("id", self.id);
    visit("isCompleted", self.isCompleted);
    visit("targetValue", self.targetValue);
  }

  bool operator==(const BossMission&) const = default;
};

}  // namespace game
