/*
 * Turns pointer, key and gamepad events into held state and one-frame flags. The writers update
 * both, and BeginFrame clears only the flags, so it has to run before the frame's events are fed
 * in, not between them and the readers. Flags stay set until then: a key that goes down and up
 * within one frame reads as pressed and released but not held. Pointer readers follow a single
 * primary pointer, while _down tracks every one.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cctype>
#include <glm/common.hpp>
#include <string>

#include "engine/core/World.h"

namespace engine {

namespace {

// The order must match the Key enum, because names and keys are converted by index: "f11" at 12 is
// Key::F11.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "a", "d", "f", "s", "w", "up", "down", "left", "right", "space", "enter", "escape", "f11", "o"};

std::size_t Index(Key key) {
  return static_cast<std::size_t>(key);
}
std::size_t Index(GamepadButton button) {
  return static_cast<std::size_t>(button);
}

}  // namespace

InputState& InputState::Current() {
  return World::Current().GetSystem<InputState>();
}

void InputState::BeginFrame() {
  _pointerPressed = false;
  _pointerReleased = false;
  _keyPressed.fill(false);
  _keyReleased.fill(false);
  _buttonPressed.fill(false);
}

void InputState::SetScreenSize(glm::vec2 sizePixels) {
  _screenSize = sizePixels;
}

void InputState::SetSafeArea(glm::vec4 area) {
  _safeArea = area;
}

glm::vec4 InputState::SafeArea() const {
  // Until an area is set, the result follows the screen size: 1920 by 1080 gives (0, 0, 1920,
  // 1080).
  return _safeArea.value_or(glm::vec4(0.0f, 0.0f, _screenSize.x, _screenSize.y));
}

void InputState::PointerDown(std::int64_t id, glm::vec2 position) {
  auto it = std::find_if(_down.begin(), _down.end(), [id](const auto& p) { return p.id == id; });
  if (it != _down.end()) {
    // A repeated down without an up (lost event): treat it as a move.
    it->position = position;
  } else {
    _down.push_back({id, position});
  }
  // A second finger is only tracked; it neither moves the pointer nor counts as a press.
  if (!_primary) {
    _primary = id;
    _pointerPressed = true;
  }
  if (_primary == id) _pointerPosition = position;
}

void InputState::PointerMove(std::int64_t id, glm::vec2 position) {
  auto it = std::find_if(_down.begin(), _down.end(), [id](const auto& p) { return p.id == id; });
  if (it != _down.end()) it->position = position;
  // The mouse moves without a button held too; it still is where the pointer is.
  if (_primary == id || (!_primary && id == kMousePointerId)) _pointerPosition = position;
}

void InputState::PointerUp(std::int64_t id, glm::vec2 position) {
  auto it = std::find_if(_down.begin(), _down.end(), [id](const auto& p) { return p.id == id; });
  // An up for an unknown id, such as one arriving after CancelPointers, is ignored, so no second
  // release is reported.
  if (it == _down.end()) return;
  _down.erase(it);
  if (_primary == id) {
    _pointerPosition = position;
    // No other finger is promoted: with 1 and 2 down, lifting 1 leaves a count of 1 but
    // PointerHeld false until the next PointerDown.
    _primary.reset();
    _pointerReleased = true;
  }
}

void InputState::CancelPointers() {
  _down.clear();
  if (_primary) {
    _primary.reset();
    _pointerReleased = true;
  }
}

void InputState::KeyDown(Key key) {
  // Count is the size of the key arrays, so it would index past their end.
  if (key == Key::Count) return;
  // Key repeat sends downs while held; only the first is a press.
  if (!_keyHeld[Index(key)]) _keyPressed[Index(key)] = true;
  _keyHeld[Index(key)] = true;
}

void InputState::KeyUp(Key key) {
  if (key == Key::Count) return;
  if (_keyHeld[Index(key)]) _keyReleased[Index(key)] = true;
  _keyHeld[Index(key)] = false;
}

bool InputState::KeyHeld(Key key) const {
  return key != Key::Count && _keyHeld[Index(key)];
}
bool InputState::KeyPressed(Key key) const {
  return key != Key::Count && _keyPressed[Index(key)];
}
bool InputState::KeyReleased(Key key) const {
  return key != Key::Count && _keyReleased[Index(key)];
}

bool InputState::KeyHeld(std::string_view name) const {
  auto key = KeyFromName(name);
  return key && KeyHeld(*key);
}

bool InputState::KeyPressed(std::string_view name) const {
  auto key = KeyFromName(name);
  return key && KeyPressed(*key);
}

std::optional<Key> InputState::KeyFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == lower) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view InputState::KeyName(Key key) {
  return key == Key::Count ? std::string_view{} : kKeyNames[Index(key)];
}

void InputState::SetGamepadConnected(bool connected) {
  _gamepadConnected = connected;
  // No up events will come from a pad that is gone, so what it held is let go here.
  if (!connected) {
    _leftStick = {0.0f, 0.0f};
    _buttonHeld.fill(false);
  }
}

void InputState::SetGamepadLeftStick(glm::vec2 axes) {
  // Each axis is clamped on its own, so a full diagonal of (1, 1) keeps a length of about 1.41.
  _leftStick = glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void InputState::GamepadButtonDown(GamepadButton button) {
  if (button == GamepadButton::Count) return;
  if (!_buttonHeld[Index(button)]) _buttonPressed[Index(button)] = true;
  _buttonHeld[Index(button)] = true;
}

void InputState::GamepadButtonUp(GamepadButton button) {
  if (button == GamepadButton::Count) return;
  _buttonHeld[Index(button)] = false;
}

bool InputState::GamepadButtonHeld(GamepadButton button) const {
  return button != GamepadButton::Count && _buttonHeld[Index(button)];
}

bool InputState::GamepadButtonPressed(GamepadButton button) const {
  return button != GamepadButton::Count && _buttonPressed[Index(button)];
}

}  // namespace engine
