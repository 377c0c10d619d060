/*
 * Enabling the area activates its listed objects. Separately, ShowCameraIfExist starts a routine
 * that raises the area camera's priority, waits, and drops it to 0 again, with the avatar's
 * movement switched off in between.
 */
#include "game/core/OpenArea.h"

#include "engine/core/Log.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"

namespace game {

namespace {

void AvatarCanMove(bool canMove) {
  if (Player* player = Player::Instance())
    if (PlayerJoystickMovement* movement = player->PlayerJoystickMovement())
      movement->CanMove(canMove);
}

}  // namespace

void OpenArea::OnEnable() {
  for (const auto& item : itemsToOpen)
    if (engine::GameObject* object = item.Get()) object->SetActive(true);
  // STAND-IN: a set worker spawner would start counting down to a job seeker's visit here.
}

void OpenArea::ShowCameraIfExist() {
  if (!virtualCamera) return;
  if (!workerSpawner) engine::Log::Error("ERROR VAAAAAAR");
  StartRoutine(ShowCamera(virtualCamera));
}

engine::Routine OpenArea::ShowCamera(engine::ObjectRef<engine::VirtualCamera> camera) {
  AvatarCanMove(false);
  if (engine::VirtualCamera* c = camera.Get()) c->priority = kShowPriority;
  co_await engine::WaitForSecondsRealtime(kShowSeconds);
  AvatarCanMove(true);
  // Looked up again after the wait: the camera may have been destroyed meanwhile, and a raw
  // pointer kept across the co_await could dangle.
  if (engine::VirtualCamera* c = camera.Get()) c->priority = 0;
}

}  // namespace game
