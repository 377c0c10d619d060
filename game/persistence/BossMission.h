// One of the boss's cloth missions of the current level, and the order the saved list keeps.
#pragma once

#include <string>
#include <vector>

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

// The boxes look their mission up by index: entry i must be the mission with id i. A list
// that is out of that order (edited by hand, written by an older build) would credit one
// box's deliveries to another, so it is put back in order at load: sorted by id, a gap filled
// with an untouched mission, a second entry of an id and negative ids dropped. Returns what
// was wrong, or nothing when the list was in order already.
std::string RepairBossMissions(std::vector<BossMission>& missions);

}  // namespace game
