#include "game/services/TundrelAdvertisementManager.h"

#include "engine/core/Log.h"

namespace game {

void TundrelAdvertisementManager::SendMilestoneLevelEvent(int levelCounter) {
  engine::Log::Info("Milestone level event for level {}", levelCounter);
}

}  // namespace game
