// The player's money on an upgrade card. A full panel hides the HUD beneath it, money counter
// included, yet the player chooses what to buy by what they have: the card shows it too.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}

namespace game {

class PanelMoneyText : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> amountText;

  void OnEnable() override;
  void Update() override;

 private:
  void Show();

  long long _shown = -1;
};

}  // namespace game
