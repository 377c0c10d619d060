/*
 * Builds the winding in three separate steps that work through two public lists. WidenRings
 * rewrites the rings in place, LayWinding stacks them into dotPointList, and SetSpline copies that
 * list into the spline. They must run in that order, because each step reads only what is stored
 * at that moment.
 */
#include "game/production/SplineDotCoordinater.h"

#include "engine/render/SplineRenderer.h"

namespace game {

namespace {

float Outward(float v) {
  if (v > 0.0f) return v + SplineDotCoordinater::kLayerStep;
  if (v < 0.0f) return v - SplineDotCoordinater::kLayerStep;
  return v;
}

}  // namespace

void SplineDotCoordinater::WidenRings() {
  for (std::size_t i = 1; i < initialStructList.size(); ++i) {
    auto& ring = initialStructList[i].initialDotPointList;
    const auto& inner = initialStructList[i - 1].initialDotPointList;
    // Stops at the shorter ring, so surplus points stay as authored. The inner ring is already
    // widened here: x 0.5 becomes 0.6, then 0.7, while exactly 0 stays 0.
    for (std::size_t k = 0; k < ring.size() && k < inner.size(); ++k)
      ring[k] = {Outward(inner[k].x), ring[k].y, Outward(inner[k].z)};
  }
}

void SplineDotCoordinater::LayWinding() {
  std::size_t total = 0;
  for (const auto& ring : initialStructList) total += ring.initialDotPointList.size() * kRows;
  dotPointList.assign(total, glm::vec3(0.0f));
  std::size_t index = 0;
  for (std::size_t i = 0; i < initialStructList.size(); ++i) {
    const auto& points = initialStructList[i].initialDotPointList;
    const bool up = i % 2 == 0;
    for (int r = 0; r < kRows; ++r) {
      // An odd ring starts at row 14, a lift of 1.82, where the even ring before it ended.
      const float lift = static_cast<float>(up ? r : kRows - 1 - r) * kRowHeight;
      for (std::size_t k = 0; k < points.size(); ++k) {
        const glm::vec3& p = points[up ? k : points.size() - 1 - k];
        dotPointList[index++] = p + glm::vec3(0.0f, lift, 0.0f);
      }
    }
  }
}

void SplineDotCoordinater::SetSpline(engine::SplineRenderer& spline) const {
  std::vector<engine::SplineRenderer::ControlPoint> points;
  points.reserve(dotPointList.size());
  for (const glm::vec3& p : dotPointList)
    points.push_back({p, {0.0f, 1.0f, 0.0f}, 0.1f, glm::vec4(1.0f)});
  spline.SetControlPoints(std::move(points));
}

}  // namespace game
