/*
 * Drives the boss mission widgets of the HUD, two warning texts and a drag hint that goes away
 * once the joystick is pressed. A mission's id is its position in both the cached widget list and
 * the saved mission list, so the two orders must agree. Mission updates whose id falls outside the
 * widget list are logged and dropped.
 */
#include "game/ui/GamePanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/balance/GameDataManager.h"
#include "game/boss/BossMissionUi.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/WarningText.h"

namespace game {

void GamePanel::Awake() {
  PanelWithCurrencyAmounts::Awake();
  BossMissionUis();
}

const std::vector<engine::ObjectRef<BossMissionUi>>& GamePanel::BossMissionUis() {
  // Destroyed widgets are dropped first, and the children are searched again only when none is
  // left. Inactive ones are included, since a hidden widget must be found before its mission can
  // turn it on.
  std::erase_if(_bossMissionUis, [](const auto& widget) { return !widget; });
  if (_bossMissionUis.empty())
    for (BossMissionUi* widget : gameObject().GetComponentsInChildren<BossMissionUi>(true))
      _bossMissionUis.emplace_back(widget);
  return _bossMissionUis;
}

void GamePanel::Update() {
  // The first drag of the joystick is the player's first touch: the hint has done its job.
  const engine::FloatingJoystick* joystick = floatingJoystick.Get();
  const engine::GameObject* hint = dragToMoveTutorial.Get();
  if (joystick && hint && hint->ActiveSelf() && joystick->IsPressed()) OnFingerDown();
}

void GamePanel::InitBossMission(int id, const std::string& picture, glm::vec4 color) {
  const auto& widgets = BossMissionUis();
  const SaveManager* saves = SaveManager::Instance();
  const std::vector<BossMission>* missions =
      saves ? &saves->state.inLevelSaves.bossMissions : nullptr;
  // The boot refuses a level with more missions than widgets; the saved list is in id order.
  if (id < 0 || id >= static_cast<int>(widgets.size()) || !missions ||
      id >= static_cast<int>(missions->size())) {
    engine::Log::Error("GamePanel: no widget or saved mission for boss mission {} ({} widgets)", id,
                       widgets.size());
    return;
  }
  // The id has passed the range check and the list was just pruned, so Get() is not null here. Id
  // 2 takes the third widget and the third saved mission.
  BossMissionUi* widget = widgets[static_cast<std::size_t>(id)].Get();
  widget->gameObject().SetActive(true);
  const BossMission& mission = (*missions)[static_cast<std::size_t>(id)];
  const GameDataManager* data = GameDataManager::instance();
  // With colouring off, or no data manager, Init() gets white instead of the mission's colour.
  const bool colored = data && data->IsBossMissionColored();
  widget->Init(picture, mission.collectedMaterials, colored ? color : glm::vec4(1.0f),
               mission.targetValue);
}

void GamePanel::IncreaseMissionCount(int id, int collectedMaterials) {
  const auto& widgets = BossMissionUis();
  if (id < 0 || id >= static_cast<int>(widgets.size())) {
    engine::Log::Error("GamePanel: no widget for boss mission {}", id);
    return;
  }
  widgets[static_cast<std::size_t>(id)]->Increase(collectedMaterials);
}

// Objects are deactivated, not destroyed, so InitBossMission() can turn a widget on again. In the
// mission area just the direct children are switched off; the area itself stays active.
void GamePanel::DisableBossMissionLevelTransition() {
  for (const auto& widget : BossMissionUis())
    if (BossMissionUi* w = widget.Get()) w->gameObject().SetActive(false);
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
  // Once hidden, the hint fails the ActiveSelf() test in Update(), so a held joystick does not
  // call this every frame.
  if (engine::GameObject* hint = dragToMoveTutorial.Get()) hint->SetActive(false);
}

}  // namespace game
