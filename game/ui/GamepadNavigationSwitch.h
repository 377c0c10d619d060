// Hands the gamepad to the interface's buttons while a panel is open (Player.isPopUpOn) and
// back to the floating joystick when it closes.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class GamepadNavigationSwitch : public engine::Component {
 public:
  void Update() override;
  void OnDisable() override;
};

}  // namespace game
