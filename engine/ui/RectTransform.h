// Anchor layout of a UI element inside its parent's rectangle, as the original interface
// toolkit does it: the anchors pick a box inside the parent (fractions of its size), the
// offsets move the element's corners from that box in pixels, the pivot is the point the
// anchored position and scaling refer to.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  // Lower-left corner's offset from the anchor box's lower-left, and upper-right's from
  // the anchor box's upper-right, in pixels.
  glm::vec2 offsetMin{-50.0f, -50.0f};
  glm::vec2 offsetMax{50.0f, 50.0f};

  // Position of the pivot relative to the anchors' reference point.
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  // Size beyond the anchor box (the full size when both anchors are one point).
  glm::vec2 SizeDelta() const;
  void SetSizeDelta(glm::vec2 size);

  // The element's rectangle inside `parent`.
  Rect ComputeRect(const Rect& parent) const;

  // Anchors that make the element cover `area` of a `screenSize` screen exactly (offsets
  // zeroed): how a panel is fitted to the screen's safe area.
  void FitToArea(glm::vec4 area, glm::vec2 screenSize);
};

}  // namespace engine
