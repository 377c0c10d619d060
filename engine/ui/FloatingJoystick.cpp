/*
 * Turns a frame's pointer, keys and gamepad into one deflection no longer than 1. ReadInput works
 * out the keys' deflection first, then ends or starts a drag, and a running drag overrides the
 * keys. The pointer id kept between frames marks the drag, so the base stays where the press
 * landed.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"

namespace engine {

glm::vec2 FloatingJoystick::ApplyDeadZone(glm::vec2 v) const {
  float length = glm::length(v);
  // Beyond the dead zone the length is not rescaled: with deadZone 0.05, a deflection of 0.06
  // stays 0.06.
  if (length <= deadZone || length == 0.0f) return glm::vec2(0.0f);
  if (length > 1.0f) v /= length;
  return v;
}

void FloatingJoystick::ReadInput(const InputState& input) {
  glm::vec2 screen = input.ScreenSize();
  ReadInput(input, Rect{0.0f, 0.0f, screen.x, screen.y});
}

void FloatingJoystick::OnEnable() {
  Enlist(*this);
}

void FloatingJoystick::OnDisable() {
  Leave(*this);
}

void FloatingJoystick::ReadInput(const InputState& input, const Rect& area, bool pressTaken,
                                 bool dpad) {
  glm::vec2 screen = input.ScreenSize();
  // At least 1, because drag offsets are divided by it; a 1080x1920 screen at 0.09 gives 97.2.
  _radius = std::max(1.0f, radiusFraction * std::min(screen.x, screen.y));

  const glm::vec2 keys = ApplyDeadZone(KeyboardAndGamepadDeflection(input, dpad));
  _virtualActive = keys != glm::vec2(0.0f);

  // A drag ends when its pointer is no longer the held primary one.
  if (_pointerId && input.PrimaryPointerId() != _pointerId) {
    _pointerId.reset();
    _knob = glm::vec2(0.0f);
  }
  // Tested after the drag's end, so a new pointer's press can start the next drag in the same
  // frame.
  if (!_pointerId && input.PointerPressed() && input.PointerHeld() && !pressTaken &&
      area.Contains(input.PointerPosition())) {
    _pointerId = input.PrimaryPointerId();
    _base = input.PointerPosition();
  }

  if (_pointerId) {
    glm::vec2 offset = (input.PointerPosition() - _base) / _radius;
    float length = glm::length(offset);
    _knob = length > 1.0f ? offset / length : offset;
    // The knob keeps the offset from before the dead zone, so a tiny drag still moves it while the
    // input reads zero.
    _input = ApplyDeadZone(_knob);
  } else {
    _knob = glm::vec2(0.0f);
    _input = keys;
  }
}

void FloatingJoystick::Release() {
  _pointerId.reset();
  _knob = glm::vec2(0.0f);
  _input = glm::vec2(0.0f);
  _virtualActive = false;
}

glm::vec2 FloatingJoystick::KeyboardAndGamepadDeflection(const InputState& input, bool dpad) {
  const bool letterKeys = input.LetterKeysMove();
  glm::vec2 keys{0.0f};
  if ((letterKeys && input.KeyHeld(Key::D)) || input.KeyHeld(Key::Right)) keys.x += 1.0f;
  if ((letterKeys && input.KeyHeld(Key::A)) || input.KeyHeld(Key::Left)) keys.x -= 1.0f;
  if ((letterKeys && input.KeyHeld(Key::W)) || input.KeyHeld(Key::Up)) keys.y += 1.0f;
  if ((letterKeys && input.KeyHeld(Key::S)) || input.KeyHeld(Key::Down)) keys.y -= 1.0f;
  if (dpad) {
    if (input.GamepadButtonHeld(GamepadButton::DPadRight)) keys.x += 1.0f;
    if (input.GamepadButtonHeld(GamepadButton::DPadLeft)) keys.x -= 1.0f;
    if (input.GamepadButtonHeld(GamepadButton::DPadUp)) keys.y += 1.0f;
    if (input.GamepadButtonHeld(GamepadButton::DPadDown)) keys.y -= 1.0f;
  }
  // Opposite keys cancel out; Right plus a stick at 0.5 right sums to 1.5 and is cut to 1.
  glm::vec2 total = keys + input.GamepadLeftStick();
  float length = glm::length(total);
  // Two keys at once walk diagonally at full speed, not 1.41 times faster.
  return length > 1.0f ? total / length : total;
}

}  // namespace engine
