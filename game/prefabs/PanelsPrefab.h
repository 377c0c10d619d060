// The panel manager with every panel it serves, on one screen canvas above the HUD: the game
// panel, the five upgrade station panels (cards listing one entry per upgrade: icon, name,
// level, price with a coin, buy button, advertisement button) and the offer popups (over a
// dimming backdrop). Built once at boot; it survives level loads with the other managers.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class UIManager;

struct PanelsPrefab {
  static constexpr float kEntryHeight = 130.0f;
  static constexpr float kEntrySpacing = 150.0f;

  // Returns the manager (on the canvas's object).
  static UIManager* Build();
};

}  // namespace game
