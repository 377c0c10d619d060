#include "game/balance/LevelUpgradesController.h"

#include "engine/core/Log.h"
#include "game/balance/GameUpgradesManager.h"

namespace game {

void LevelUpgradesController::Start() {
  GameUpgradesManager* upgrades = GameUpgradesManager::Instance();
  if (!upgrades) {
    engine::Log::Error("LevelUpgradesController: no GameUpgradesManager for level {}", level);
    return;
  }
  upgrades->SetLevelUpgrades(level);
}

}  // namespace game
