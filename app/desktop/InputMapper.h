// SDL events -> the world's InputState: the mouse as the primary pointer, touches as
// pointers, the keyboard, and the first game controller's left stick and buttons (the
// joysticks read keys and stick from there themselves). Also offers the controller's rumble
// to whoever wants haptics.
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace app {

class InputMapper {
 public:
  explicit InputMapper(SDL_Window* window);
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  // Starts filling a frame's input (the frame loop has cleared its edges): updates the
  // screen size (drawable pixels, so high-DPI windows count real pixels).
  void BeginFrame(engine::InputState& input);
  // `uiHasPointer`: an ImGui window (a debug panel) has the mouse; presses then stay there.
  void Handle(const SDL_Event& event, engine::InputState& input, bool uiHasPointer);

  // Rumbles the controller (strengths 0..1) when one is connected; false otherwise.
  bool Rumble(float lowFrequency, float highFrequency, int milliseconds);

  // Window coordinates -> UI pixels (drawable pixels, origin bottom-left).
  glm::vec2 ToUi(float windowX, float windowY) const;

 private:
  void OpenFirstController(engine::InputState& input);
  void CloseController(engine::InputState& input);

  SDL_Window* _window;
  SDL_GameController* _controller = nullptr;
  SDL_JoystickID _controllerId = -1;
  glm::vec2 _stick{0.0f};
};

}  // namespace app
