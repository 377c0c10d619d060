/*
 * Reads both counters from the save state at each call, giving 0 while there is no SaveManager.
 */
#include "game/ui/FloorReport.h"

#include "game/persistence/SaveManager.h"

namespace game {

int FloorReport::Level() {
  const SaveManager* saves = SaveManager::Instance();
  return saves ? saves->state.levelCounter : 0;
}

int FloorReport::Area() {
  const SaveManager* saves = SaveManager::Instance();
  return saves ? saves->state.inLevelSaves.stageCounter : 0;
}

}  // namespace game
