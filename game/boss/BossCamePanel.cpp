/*
 * Listens to the yes button only while the panel is enabled: the handle kept by OnEnable lets
 * OnDisable remove that same listener, so reopening the panel doesn't make one click answer twice.
 */
#include "game/boss/BossCamePanel.h"

#include "game/core/EventBus.h"
#include "game/ui/UIManager.h"

namespace game {

void BossCamePanel::OnEnable() {
  Panel::OnEnable();
  if (engine::Button* button = yesButton.Get())
    _yesHandle = button->onClick.AddListener([this] { OnYes(); });
}

void BossCamePanel::OnDisable() {
  if (engine::Button* button = yesButton.Get()) button->onClick.RemoveListener(_yesHandle);
  _yesHandle = 0;
  Panel::OnDisable();
}

void BossCamePanel::OnYes() {
  EventManager::Get<BossTours>().Execute(true);
  if (UIManager* ui = UIManager::Instance()) ui->ShowPanel(Panel::Type::Game);
}

}  // namespace game
