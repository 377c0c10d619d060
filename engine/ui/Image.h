// A coloured rectangle, optionally showing a named picture, optionally filled only in part
// (progress bars, radial timers).
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Image : public Component {
 public:
  enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // sRGB, alpha = opacity
  // Picture name; empty draws a plain rectangle.
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  // 0..1: share of the rectangle drawn (left to right, bottom to top, clockwise from the
  // top for radial).
  float fillAmount = 1.0f;
  // Catches pointer presses (stops them reaching what lies beneath, e.g. the joystick).
  bool raycastTarget = true;
  // Corner rounding in reference pixels, for the look only.
  float cornerRadius = 0.0f;

  void SetFillAmount(float amount);
};

}  // namespace engine
