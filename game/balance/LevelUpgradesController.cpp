/*
 * Ties a scene to its upgrade set: Start hands the scene's level to the upgrades manager, and
 * LevelOf finds the level for a component by trying ever more general sources.
 */
#include "game/balance/LevelUpgradesController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameUpgradesManager.h"

namespace game {

int LevelUpgradesController::LevelOf(const engine::Component& component) {
  if (auto* own = component.gameObject().GetComponentInParent<LevelUpgradesController>())
    return own->level;
  // Reached only when no parent carries a controller, so a parent's level wins over this wider
  // search.
  if (auto* found = engine::FindObjectOfType<LevelUpgradesController>()) return found->level;
  if (const GameUpgradesManager* upgrades = GameUpgradesManager::Instance())
    return upgrades->CurrentLevel();
  return 1;
}

void LevelUpgradesController::Start() {
  GameUpgradesManager* upgrades = GameUpgradesManager::Instance();
  if (!upgrades) {
    engine::Log::Error("LevelUpgradesController: no GameUpgradesManager for level {}", level);
    return;
  }
  upgrades->SetLevelUpgrades(level);
}

}  // namespace game
