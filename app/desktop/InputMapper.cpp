/*
 * Translates SDL events into calls on the world's InputState, with pointers in drawable pixels
 * counted from the bottom left. BeginFrame publishes the screen size and looks for a controller,
 * then Handle takes the events one at a time. One controller is held at a time: its instance id
 * filters out events from other pads, its two stick axes are gathered in `_stick`, and Rumble
 * works on that same pad.
 */
#include "app/desktop/InputMapper.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

namespace app {

namespace {

using engine::GamepadButton;
using engine::Key;

// Goes by keycode, the symbol the layout gives a key, not by its place on the keyboard. Keys
// without a case yield nothing, and Handle then leaves InputState alone.
std::optional<Key> MapKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_f:
      return Key::F;
    case SDLK_s:
      return Key::S;
    case SDLK_w:
      return Key::W;
    case SDLK_o:
      return Key::O;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_F11:
      return Key::F11;
    default:
      return std::nullopt;
  }
}

// Face buttons are passed on by position instead of letter. Triggers have no case because SDL
// reports them as axes.
std::optional<GamepadButton> MapButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

// Sticks rest a little off centre; below this they read as centred, above it the travel
// is rescaled so the edge of the dead zone is 0 and full tilt is 1.
constexpr float kStickDeadZone = 0.18f;

// Works on the stick's length, so the direction is kept and the dead zone is round. A raw (0.59,
// 0) gives (0.59 - 0.18) / 0.82 = 0.5 along x; a corner at (1, 1), length 1.41, is cut to length
// 1, about (0.71, 0.71). The early return also keeps a zero length out of the division.
glm::vec2 ShapeStick(glm::vec2 raw) {
  float length = glm::length(raw);
  if (length <= kStickDeadZone) return glm::vec2(0.0f);
  float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return raw / length * scaled;
}

}  // namespace

InputMapper::InputMapper(SDL_Window* window) : _window(window) {}

InputMapper::~InputMapper() {
  if (_controller) SDL_GameControllerClose(_controller);
}

// The scale is drawable size over window size, and y is flipped because SDL counts down from the
// top. With a 1280 x 720 window and a 2560 x 1440 drawable, (100, 50) becomes (200, 1440 - 100) =
// (200, 1340).
glm::vec2 InputMapper::ToUi(float windowX, float windowY) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(_window, &ww, &wh);
  SDL_GL_GetDrawableSize(_window, &dw, &dh);
  float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
  return {windowX * sx, static_cast<float>(dh) - windowY * sy};
}

void InputMapper::BeginFrame(engine::InputState& input) {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(_window, &dw, &dh);
  input.SetScreenSize({static_cast<float>(dw), static_cast<float>(dh)});
  if (!_controller) OpenFirstController(input);
}

void InputMapper::OpenFirstController(engine::InputState& input) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    _controller = SDL_GameControllerOpen(i);
    if (!_controller) continue;
    // The loop's `i` is a device index, which can shift as pads come and go; the instance id stays
    // with the device and is what its later events carry.
    _controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller));
    input.SetGamepadConnected(true);
    engine::Log::Info("game controller connected: {}", SDL_GameControllerName(_controller));
    return;
  }
}

void InputMapper::CloseController(engine::InputState& input) {
  if (_controller) SDL_GameControllerClose(_controller);
  _controller = nullptr;
  _controllerId = -1;
  // Axis events bring one axis each, so a leftover tilt here would mix with the next pad's first
  // event.
  _stick = glm::vec2(0.0f);
  input.SetGamepadConnected(false);
}

void InputMapper::Handle(const SDL_Event& event, engine::InputState& input, bool uiHasPointer) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events too; their emulated mouse copies are dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          uiHasPointer)
        break;
      input.PointerDown(
          engine::InputState::kMousePointerId,
          ToUi(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      // Unlike the press, a release isn't held back by `uiHasPointer`: a drag begun in the game
      // and let go over a panel must still end.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input.PointerUp(engine::InputState::kMousePointerId,
                      ToUi(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.PointerMove(
          engine::InputState::kMousePointerId,
          ToUi(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int dw = 0, dh = 0;
      SDL_GL_GetDrawableSize(_window, &dw, &dh);
      // Finger positions come as 0..1 of the window, so they scale straight to drawable pixels
      // without ToUi: (0.25, 0.25) on 1280 x 720 gives (320, 540).
      glm::vec2 p{event.tfinger.x * static_cast<float>(dw),
                  (1.0f - event.tfinger.y) * static_cast<float>(dh)};
      auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) input.PointerDown(id, p);
      if (event.type == SDL_FINGERMOTION) input.PointerMove(id, p);
      if (event.type == SDL_FINGERUP) input.PointerUp(id, p);
      break;
    }
    case SDL_KEYDOWN:
      if (auto key = MapKey(event.key.keysym.sym)) input.KeyDown(*key);
      break;
    case SDL_KEYUP:
      if (auto key = MapKey(event.key.keysym.sym)) input.KeyUp(*key);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Whatever was held is let go: no avatar walking on by itself behind another window.
        input.CancelPointers();
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) input.KeyUp(static_cast<Key>(k));
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!_controller) OpenFirstController(input);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // For a removal `which` is an instance id (for an addition it is a device index), so
      // unplugging another pad changes nothing. After closing, a pad still attached takes over.
      if (_controller && event.cdevice.which == _controllerId) {
        engine::Log::Info("game controller disconnected");
        CloseController(input);
        OpenFirstController(input);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.which != _controllerId) break;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        _stick.x = static_cast<float>(event.caxis.value) / 32767.0f;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        _stick.y = -static_cast<float>(event.caxis.value) / 32767.0f;  // SDL's y points down
      // Both stored axes are shaped together, as the dead zone depends on the length of the pair.
      // The clamp takes in -32768, which divides to slightly beyond -1.
      input.SetGamepadLeftStick(ShapeStick(glm::clamp(_stick, glm::vec2(-1.0f), glm::vec2(1.0f))));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.which != _controllerId) break;
      if (auto b = MapButton(event.cbutton.button)) input.GamepadButtonDown(*b);
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.which != _controllerId) break;
      if (auto b = MapButton(event.cbutton.button)) input.GamepadButtonUp(*b);
      break;
    default:
      break;
  }
}

// Strengths are clamped so that they fit a Uint16: 0.5 becomes 32767. A negative time becomes 0
// rather than a huge unsigned one. False also comes back when SDL refuses the rumble, as for a pad
// without motors.
bool InputMapper::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
  if (!_controller) return false;
  auto strength = [](float v) { return static_cast<Uint16>(glm::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  return SDL_GameControllerRumble(_controller, strength(lowFrequency), strength(highFrequency),
                                  static_cast<Uint32>(std::max(0, milliseconds))) == 0;
}

}  // namespace app
