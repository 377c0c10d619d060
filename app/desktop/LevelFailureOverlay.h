// The screen a level that could not be built leaves: instead of an empty floor under the
// HUD, a dimmed screen says which level it is and why, and offers Quit (Escape, Enter and a
// gamepad's A or B too). The game stands still under it; the log has every problem.
#pragma once

#include <glm/vec2.hpp>
#include <string>

struct ImFont;

namespace engine {
class InputState;
}

namespace app {

class LevelFailureOverlay {
 public:
  // True when a key or a pad's button asks to quit.
  static bool QuitPressed(const engine::InputState& input);
  // Draws `message` over the whole screen (ImGui, within a frame); true when Quit was pressed.
  static bool Draw(ImFont* font, glm::vec2 displaySize, const std::string& message);
};

}  // namespace app
