#include "game/core/OpenNextLevelGate.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/LevelFlowHooks.h"
#include "game/core/PoolManager.h"

namespace game {

void OpenNextLevelGate::OnTriggerEnter(engine::Collider& other) {
  engine::Log::Info("{}", other.Tag());
  if (!other.CompareTag("Player")) return;
  // The level is already being left (the debug key, or the gate entered again).
  if (GameManager::LevelChangeInProgress()) return;
  LevelFlowHooks::Current().CanMove(false);
  if (PoolManager* pools = PoolManager::Instance()) pools->DeSpawnAllTypes();
  GameManager::ChangeNextScene();
}

}  // namespace game
