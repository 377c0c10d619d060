/*
 * Converts between the stored corner offsets and a pivot position plus size, and resolves anchors
 * and offsets into a rectangle; only the offsets are stored, so the setters rewrite both.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec2 RectTransform::AnchoredPosition() const {
  // offsetMin = anchored - size * pivot, offsetMax = anchored + size * (1 - pivot).
  glm::vec2 size = SizeDelta();
  return offsetMin + size * pivot;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  glm::vec2 size = SizeDelta();
  offsetMin = position - size * pivot;
  offsetMax = position + size * (glm::vec2(1.0f) - pivot);
}

glm::vec2 RectTransform::SizeDelta() const {
  return offsetMax - offsetMin;
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
  // Read before the offsets change, as it derives from them; the pivot then stays put while the
  // size changes around it.
  glm::vec2 anchored = AnchoredPosition();
  offsetMin = anchored - size * pivot;
  offsetMax = anchored + size * (glm::vec2(1.0f) - pivot);
}

Rect RectTransform::ComputeRect(const Rect& parent) const {
  // With a parent spanning x 0 to 200, anchors 0.5 and offsets -50 and 50 give 50 to 150.
  glm::vec2 min = parent.Min() + anchorMin * parent.Size() + offsetMin;
  glm::vec2 max = parent.Min() + anchorMax * parent.Size() + offsetMax;
  return Rect::FromMinMax(min, max);
}

void RectTransform::FitToArea(glm::vec4 area, glm::vec2 screenSize) {
  // An empty screen would divide by zero, so the previous layout is kept.
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
  anchorMin = glm::vec2(area.x, area.y) / screenSize;
  anchorMax = glm::vec2(area.x + area.z, area.y + area.w) / screenSize;
  offsetMin = glm::vec2(0.0f);
  offsetMax = glm::vec2(0.0f);
}

}  // namespace engine
