// A buy button of an upgrade entry: the button, the price written on it, and an optional
// delayed show (its pictures and texts appear `showDelay` seconds after creation).
#pragma once

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class UpgradableObjectButton : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> upgradeCostText;
  engine::ObjectRef<engine::Button> button;
  bool delayedShow = false;
  float showDelay = 0.0f;

  engine::Button* Button() const { return button.Get(); }
  void SetUpgradeCostText(int cost);

  void Awake() override;

 private:
  void SetShown(bool shown);
};

}  // namespace game
