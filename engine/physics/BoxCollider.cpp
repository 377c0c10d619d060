/*
 * Flattens the box onto the floor plane; absolute values keep the half extents positive under a
 * mirrored scale.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

ShapeDef BoxCollider::PlaneShape(glm::vec3 scale) const {
  ShapeDef d;
  d.kind = ShapeDef::Kind::Box;
  d.centre = {center.x * scale.x, center.z * scale.z};
  d.halfExtents = glm::abs(glm::vec2(size.x * scale.x, size.z * scale.z)) * 0.5f;
  return d;
}

}  // namespace engine
