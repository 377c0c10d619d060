/*
 * Listens to the close button while the panel is enabled and answers a click by asking UIManager
 * for the previous panel.
 */
#include "game/ui/Panel.h"

#include "game/ui/UIManager.h"

namespace game {

// The listener calls the virtual handler, so a subclass such as PanelUpgrade gets the click first.
void Panel::OnEnable() {
  if (engine::Button* button = closeButton.Get())
    _closeHandle = button->onClick.AddListener([this] { OnCloseButtonClicked(); });
}

void Panel::OnDisable() {
  if (engine::Button* button = closeButton.Get()) button->onClick.RemoveListener(_closeHandle);
  _closeHandle = 0;
}

void Panel::OnCloseButtonClicked() {
  if (UIManager* ui = UIManager::Instance()) ui->ReturnToPreviousPanel();
}

}  // namespace game
