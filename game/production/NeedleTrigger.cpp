/*
 * Lowers the cloth material's "_tile" value frame by frame between StartSewing and StopSewing,
 * holding the controller and its main cloth by reference so that Update does nothing once either
 * is gone.
 */
#include "game/production/NeedleTrigger.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/production/ClothController.h"

namespace game {

void NeedleTrigger::StartSewing(ClothController* clothController) {
  _clothController = clothController;
  _mainCloth = clothController ? clothController->mainCloth.Get() : nullptr;
  _sewing = true;
}

void NeedleTrigger::StopSewing() {
  _clothController.Reset();
  _mainCloth.Reset();
  _sewing = false;
}

void NeedleTrigger::Update() {
  if (!_sewing) return;
  ClothController* cloth = _clothController.Get();
  if (!cloth || !_mainCloth) return;
  engine::Material* mat = cloth->ClothMaterial();
  if (!mat) return;
  // At speed 1 and a frame of 0.02 s the value drops by 0.04.
  const float tile = mat->GetFloat("_tile") - 2.0f * _speed * engine::Time::DeltaTime();
  mat->SetFloat("_tile", std::max(tile, cloth->endTile));
}

}  // namespace game
