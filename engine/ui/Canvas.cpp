/*
 * Converts a screen size to a scale and a root rectangle in reference pixels, and keeps the canvas
 * registered while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/scene/Registry.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
      referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  float t = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Averaging logs blends ratios evenly: 2160x1920 against 1080x1920 gives logs 1 and 0, so t =
  // 0.5 yields 2^0.5, about 1.41.
  return std::exp2(glm::mix(logWidth, logHeight, t));
}

void Canvas::OnEnable() {
  Enlist(*this);
}

void Canvas::OnDisable() {
  Leave(*this);
}

Rect Canvas::RootRect(glm::vec2 screenSize) const {
  glm::vec2 size = screenSize / ScaleFactor(screenSize);
  return {0.0f, 0.0f, size.x, size.y};
}

}  // namespace engine
