/*
 * Ends the level when a collider tagged Player enters the trigger: movement is switched off and
 * completion announced before pooled objects are despawned and the scene change is requested.
 */
#include "game/flow/OpenNextLevelGate.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/EventBus.h"
#include "game/core/PoolManager.h"
#include "game/flow/GameManager.h"

namespace game {

void OpenNextLevelGate::OnEnable() {
  engine::Enlist(*this);
}

void OpenNextLevelGate::OnDisable() {
  engine::Leave(*this);
}

void OpenNextLevelGate::OnTriggerEnter(engine::Collider& other) {
  engine::Log::Info("{}", other.Tag());
  if (!other.CompareTag("Player")) return;
  // The level is already being left (the debug key, or the gate entered again).
  if (GameManager::LevelChangeInProgress()) return;
  EventManager::Get<AvatarCanMove>().Execute(false);
  EventManager::Get<LevelCompleted>().Execute();
  // Without a pool manager this step is skipped and the scene change is still requested.
  if (PoolManager* pools = PoolManager::Instance()) pools->DeSpawnAllTypes();
  GameManager::ChangeNextScene();
}

}  // namespace game
