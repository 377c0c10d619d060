// The pause screen: Escape (or a gamepad's Start) opens it over the frozen game, with
// "Resume" and "Quit". While it is open the game is not stepped; the front-end asks
// IsOpen() before stepping, and ends its loop normally when the player quits, so the world
// is torn down (and the save flushed) as on any other way out.
#pragma once

#include <glm/vec2.hpp>

struct ImFont;

namespace engine {
class InputState;
}

namespace app {

class PauseOverlay {
 public:
  enum class Choice { None, Resume, Quit };

  bool IsOpen() const { return _open; }
  // Opening lets go of whatever the player held, so nothing walks on under the overlay.
  void Open(engine::InputState& input);
  void Close() { _open = false; }
  // Escape or Start: opens when closed, closes when open.
  void HandleKeys(engine::InputState& input);

  // Draws the dimmed screen and the two buttons (ImGui, within a frame) when open, and
  // returns what the player chose this frame (Resume also closes it).
  Choice Draw(ImFont* font, glm::vec2 displaySize);

 private:
  bool _open = false;
};

}  // namespace app
