// STAND-IN for the HUD's money counter (UIController's moneyTxt) until the game panel lands:
// shows the saved money, read every frame, so whatever changes it shows at once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}

namespace game {

class HudMoneyCounter : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> moneyTxt;

  void Update() override;

 private:
  long long _shown = -1;
};

}  // namespace game
