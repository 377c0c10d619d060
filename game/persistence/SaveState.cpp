/*
 * Sets two flags only; every other field keeps its current value.
 */
#include "game/persistence/SaveState.h"

namespace game {

void SaveState::LoadPreCreatedSaveState() {
  isFirstPlay = true;
  isHapticOn = true;
}

}  // namespace game
