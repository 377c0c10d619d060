#include "game/services/TundrelAdvertisementManager.h"

#include <iterator>

#include "BuildConfig.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace game {

void TundrelAdvertisementManager::SendMilestoneLevelEvent(int levelCounter) {
  // Only the first five level starts are milestones, each under its own account token.
  engine::Log::Info("Milestone level event for level {}", levelCounter);
  constexpr int kMilestones = static_cast<int>(std::size(threadline::build::kMilestoneTokens));
  if (levelCounter < 1 || levelCounter > kMilestones) return;
  const char* token = threadline::build::kMilestoneTokens[levelCounter - 1];
  engine::Log::Debug("Milestone {} goes to attribution as {}", levelCounter, token);
  engine::Services::Current().AttributionService().TrackEvent(token);
}

}  // namespace game
