// A box standing on the floor: its footprint (size.x by size.z, turned with the object's yaw)
// collides; size.y is its height, used when it blocks navigation.
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};
  glm::vec3 center{0.0f};  // in the object's frame

 protected:
  ShapeDef PlaneShape(glm::vec3 scale) const override;
};

}  // namespace engine
