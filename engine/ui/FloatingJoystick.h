// The phone's floating joystick. A press anywhere on its area puts the base under the
// finger; dragging moves the knob up to `Radius()` away; Horizontal() / Vertical() give the
// knob's deflection in [-1, 1] (y up on screen = forward). Lifting the finger (or
// Release()) centres it.
//
// The press that starts a drag must land on the joystick: a button drawn above it takes
// the press instead (see EventSystem).
//
// The keyboard and a gamepad steer the same joystick: each frame it reads WASD (unless the
// input says letter keys do not move), the arrows, the d-pad and the left stick itself; a
// finger on the joystick wins over them. The event system makes every switched-on joystick
// (Registry<FloatingJoystick>) read the frame's input once, before the world's step.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/InputState.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class FloatingJoystick : public Component {
 public:
  // Knob travel as a share of the screen's shorter side.
  float radiusFraction = 0.09f;
  // Deflections shorter than this (0..1) read as zero.
  float deadZone = 0.05f;

  // Reads this frame's pointer, keys and stick. `area` is where a press starts the joystick
  // (UI pixels, bottom-left origin); `pressTaken` says the press already went to an element
  // on top (a button), so the joystick must not start from it.
  void ReadInput(const InputState& input, const Rect& area, bool pressTaken = false,
                 bool dpad = true);
  // The same with the whole screen as the area.
  void ReadInput(const InputState& input);

  // The deflection the keys and the pad ask for: WASD (when the input lets letter keys
  // move), the arrows, the d-pad and the left stick, summed and kept within the unit circle.
  // Without `dpad`, the gamepad's d-pad is left out (it is choosing buttons instead).
  static glm::vec2 KeyboardAndGamepadDeflection(const InputState& input, bool dpad = true);

  void OnEnable() override;
  void OnDisable() override;

  // As if the finger were lifted: zero until the next press (a finger still down does not
  // take the joystick back until it is lifted and pressed again).
  void Release();

  float Horizontal() const { return _input.x; }
  float Vertical() const { return _input.y; }
  glm::vec2 Direction() const { return _input; }

  // A finger is on the joystick.
  bool IsDragging() const { return _pointerId.has_value(); }
  // Something steers it: a finger, or keys or a stick beyond the dead zone.
  bool IsPressed() const { return IsDragging() || _virtualActive; }

  // Where to draw it while dragging (UI pixels).
  glm::vec2 BasePosition() const { return _base; }
  glm::vec2 KnobPosition() const { return _base + _knob * _radius; }
  float Radius() const { return _radius; }

 private:
  glm::vec2 ApplyDeadZone(glm::vec2 v) const;

  std::optional<std::int64_t> _pointerId;
  glm::vec2 _base{0.0f};
  glm::vec2 _knob{0.0f};  // knob offset in radii, length <= 1
  float _radius = 1.0f;
  glm::vec2 _input{0.0f};
  bool _virtualActive = false;  // keys or a stick deflect it beyond the dead zone
};

}  // namespace engine
