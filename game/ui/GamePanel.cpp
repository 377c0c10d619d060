/*
 * Switches the HUD's hints and warnings on and off through references that may be empty, in which
 * case the call does nothing. Update watches the joystick and hides the drag hint at the first
 * press.
 */
#include "game/ui/GamePanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/ui/WarningText.h"

namespace game {

void GamePanel::Update() {
  // The first drag of the joystick is the player's first touch: the hint has done its job.
  const engine::FloatingJoystick* joystick = floatingJoystick.Get();
  const engine::GameObject* hint = dragToMoveTutorial.Get();
  // The ActiveSelf test limits this to the time the hint is showing, so later presses do nothing
  // until something shows it again.
  if (joystick && hint && hint->ActiveSelf() && joystick->IsPressed()) OnFingerDown();
}

void GamePanel::InitBossMission(int id) {
  engine::Log::Info("GamePanel: boss mission {} has no widget yet", id);
}

void GamePanel::IncreaseMissionCount(int id, int collectedMaterials) {
  engine::Log::Info("GamePanel: boss mission {} counts {} (no widget yet)", id, collectedMaterials);
}

// Hides the children one by one and leaves the area itself active, so a child switched on later
// can be seen.
void GamePanel::DisableBossMissionLevelTransition() {
  engine::GameObject* area = bossMissionArea.Get();
  if (!area) return;
  for (engine::Transform* child : area->transform().Children())
    child->gameObject().SetActive(false);
}

void GamePanel::SetReleaseToDigTextActive(bool value) {
  WarningText* text = releaseToDigText.Get();
  if (!text) return;
  if (value)
    text->ShowWarningText(-1.0f);
  else
    text->HideWarningText();
}

void GamePanel::ShowGeneralPurposeWarningText(const std::string& text) {
  if (WarningText* warning = generalPurposeWarningText.Get()) warning->ShowText(text);
}

void GamePanel::OnFingerDown() {
  if (engine::GameObject* hint = dragToMoveTutorial.Get()) hint->SetActive(false);
}

}  // namespace game
