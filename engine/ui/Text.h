// A line (or a few) of screen text inside its element's rectangle.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Text : public Component {
 public:
  enum class Alignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // sRGB
  float fontSize = 36.0f;                   // reference pixels
  Alignment alignment = Alignment::MiddleCenter;
  bool outline = false;
  bool raycastTarget = false;
};

}  // namespace engine
