// The panel that says the boss has come, with one answer: its yes button sends the avatar
// after the boss (BossTours true) and shows the game panel again. The boss's own visit does
// not open it (the tour begins by itself once the boss has spoken); it is kept in the panel
// family for a flow that asks first.
#pragma once

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "game/ui/Panel.h"

namespace game {

class BossCamePanel : public Panel {
 public:
  engine::ObjectRef<engine::Button> yesButton;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnYes();

  engine::ClickEvent::Handle _yesHandle = 0;
};

}  // namespace game
