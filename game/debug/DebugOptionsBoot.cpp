/*
 * Waits a moment in a routine, then starts the debug options if the balance or the build settings
 * ask for them.
 */
#include "game/debug/DebugOptionsBoot.h"

#include "engine/core/World.h"
#include "game/balance/GameDataManager.h"
#include "game/debug/DebugOptions.h"

namespace game {

void DebugOptionsBoot::Start() {
  StartRoutine(StartAfterDelay());
}

engine::Routine DebugOptionsBoot::StartAfterDelay() {
  co_await engine::WaitForSeconds(kDelay);
  const GameDataManager* data = GameDataManager::instance();
  // Without balance data the debug build setting alone decides.
  if ((data && data->DebugPanelOn()) || engine::World::Current().Settings().isDebugBuild)
    DebugOptions::OnStartup();
}

}  // namespace game
