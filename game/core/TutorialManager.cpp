/*
 * Decides whether ropes may be taken; without a SaveManager, the step index alone decides.
 */
#include "game/core/TutorialManager.h"

#include "game/persistence/SaveManager.h"

namespace game {

bool TutorialManager::CanTakeRope() const {
  const SaveManager* saves = SaveManager::Instance();
  return (saves && saves->state.isTutorialPassed) || _index > 0;
}

}  // namespace game
