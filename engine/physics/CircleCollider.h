// An upright cylinder (or capsule) seen from above: a circle on the floor plane. `height`
// matters only when it blocks navigation.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  glm::vec3 center{0.0f};  // in the object's frame

 protected:
  ShapeDef PlaneShape(glm::vec3 scale) const override;
};

}  // namespace engine
