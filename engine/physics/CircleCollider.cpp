/*
 * Flattens the cylinder to a circle, using the larger horizontal scale because a circle cannot
 * become an ellipse.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeDef CircleCollider::PlaneShape(glm::vec3 scale) const {
  ShapeDef d;
  d.kind = ShapeDef::Kind::Circle;
  d.centre = {center.x * scale.x, center.z * scale.z};
  d.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
  return d;
}

}  // namespace engine
