#include "game/services/RateUsManager.h"

#include "engine/core/Log.h"

namespace game {

void RateUsManager::ShowRateUs() {
  engine::Log::Info("Rate us requested");
}

}  // namespace game
