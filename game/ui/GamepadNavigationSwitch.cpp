#include "game/ui/GamepadNavigationSwitch.h"

#include "engine/ui/EventSystem.h"
#include "game/player/Player.h"
#include "game/ui/UIManager.h"

namespace game {

void GamepadNavigationSwitch::Update() {
  const Player* player = Player::Instance();
  const bool panel = player && player->isPopUpOn;
  // A pop-up holds the avatar, so the stick chooses among its buttons too; a station's panel
  // closes when the avatar walks off, so there the stick keeps walking and the d-pad chooses.
  const UIManager* ui = UIManager::Instance();
  const bool stickToo = panel && ui && ui->IsPopupOnTop();
  engine::EventSystem& events = engine::EventSystem::Current();
  if (events.NavigationActive() != panel || events.NavigationUsesStick() != stickToo)
    events.SetNavigationActive(panel, stickToo);
}

void GamepadNavigationSwitch::OnDisable() {
  engine::EventSystem::Current().SetNavigationActive(false);
}

}  // namespace game
