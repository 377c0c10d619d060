#include "game/persistence/InLevelSaves.h"

namespace game {

void InLevelSaves::ResetInLevelSaves() {
  // Fresh lists, not cleared ones: no capacity of a finished level is carried along.
  upgradeTypeUpgradeLevelEntries = {};
  unlockTypeUnlockStatueEntry = {};
  objectTypeSplineFillEntry = {};
  objectTypeRopeStatueEntry = {};
  clothTypeEntry = {};
  bossMissions = {};
  stageCounter = 0;
}

}  // namespace game
