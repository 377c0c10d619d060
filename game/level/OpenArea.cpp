/*
 * Enabling the area switches on its items and starts the spawner's count down. The camera move is
 * a separate call, so a restored stage can open without it; its routine locks the avatar, raises
 * the camera's priority, waits, then undoes both.
 */
#include "game/level/OpenArea.h"

#include "engine/core/Log.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventBus.h"
#include "game/workers/WorkerSpawner.h"

namespace game {

namespace {

void LetAvatarMove(bool canMove) {
  EventManager::Get<AvatarCanMove>().Execute(canMove);
}

}  // namespace

void OpenArea::OnEnable() {
  for (const auto& item : itemsToOpen)
    if (engine::GameObject* object = item.Get()) object->SetActive(true);
  // Also when a saved stage is restored: the visits resume with the level.
  if (WorkerSpawner* spawner = workerSpawner.Get()) spawner->StartCountDown();
}

void OpenArea::ShowCameraIfExist() {
  if (!virtualCamera) return;
  if (!workerSpawner) engine::Log::Error("ERROR VAAAAAAR");
  StartRoutine(ShowCamera(virtualCamera));
}

engine::Routine OpenArea::ShowCamera(engine::ObjectRef<engine::VirtualCamera> camera) {
  LetAvatarMove(false);
  if (engine::VirtualCamera* c = camera.Get()) c->priority = kShowPriority;
  co_await engine::WaitForSecondsRealtime(kShowSeconds);
  LetAvatarMove(true);
  // Resolved again because the camera may have gone during the wait; the avatar is released either
  // way.
  if (engine::VirtualCamera* c = camera.Get()) c->priority = 0;
}

}  // namespace game
