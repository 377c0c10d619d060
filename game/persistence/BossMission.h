// One of the boss's cloth missions of the current level.
#pragma once

namespace game {

struct BossMission {
  int collectedMaterials = 0;
  int id = 0;
  bool isCompleted = false;
  int targetValue = 0;

  bool operator==(const BossMission&) const = default;
};

}  // namespace game
