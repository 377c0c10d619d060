/*
 * Sets two first-start flags, leaving other fields alone; the freshness test reads progress
 * fields, not those flags.
 */
#include "game/persistence/SaveState.h"

namespace game {

void SaveState::LoadPreCreatedSaveState() {
  isFirstPlay = true;
  isHapticOn = true;
}

bool SaveState::IsFreshGame() const {
  return currentCurrencyAmount == 0 && levelCounter == 0 && completedLevels.empty() &&
         inLevelSaves.unlockTypeUnlockStatueEntry.empty();
}

}  // namespace game
