#include "game/ui/GamepadNavigationSwitch.h"

#include "engine/ui/EventSystem.h"
#include "game/player/Player.h"

namespace game {

void GamepadNavigationSwitch::Update() {
  const Player* player = Player::Instance();
  const bool popUp = player && player->isPopUpOn;
  engine::EventSystem& events = engine::EventSystem::Current();
  if (events.NavigationActive() != popUp) events.SetNavigationActive(popUp);
}

void GamepadNavigationSwitch::OnDisable() {
  engine::EventSystem::Current().SetNavigationActive(false);
}

}  // namespace game
