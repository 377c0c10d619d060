// The debug options panel on the desktop: an ImGui window (movable, collapsible; F1 hides and
// shows it) over the game once the world's debug panel was asked for. It lists each registered
// container's options as buttons and its toggles as check boxes; an option that destroys
// something asks first in a pop-up. Under the buttons it says what the last option did (the
// last line it logged). While the mouse is over the window the joystick is left alone (the
// input mapper drops presses ImGui wants).
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/services/DebugPanel.h"

struct ImFont;

namespace engine {
class World;
}

namespace app {

class DebugOptionsWindow {
 public:
  void ToggleVisible() { _visible = !_visible; }
  bool Visible() const { return _visible; }

  // Draws the window (ImGui, within a frame) when the panel is asked for and holds options;
  // runs the option whose button was pressed (or confirmed). True when drawn.
  bool Draw(engine::World& world, ImFont* font, glm::vec2 displaySize);

 private:
  void Run(const engine::DebugOption& option);

  bool _visible = true;
  std::optional<engine::DebugOption> _confirming;  // waits in the pop-up
  std::string _lastResult;
};

}  // namespace app
