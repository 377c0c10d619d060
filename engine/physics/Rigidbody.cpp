/*
 * Enabling a body enters it into the current world's PhysicsWorld, and velocity calls then go to
 * its solver, with a stored copy serving otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (_world != nullptr) _world->Remove(*this);
}

glm::vec3 Rigidbody::Velocity() const {
  if (_world == nullptr || _builtKinematic) return _velocity;
  const glm::vec2 v = _world->Space().LinearVelocity(_body);
  // Undoes ToPlane: the plane's y is world z.
  return {v.x, 0.0f, v.y};
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  // Stored even while in a world, since Velocity() returns this copy for bodies built kinematic.
  _velocity = {velocity.x, 0.0f, velocity.z};
  if (_world != nullptr) _world->Space().SetLinearVelocity(_body, PhysicsWorld::ToPlane(velocity));
}

void Rigidbody::OnEnable() {
  World::Current().GetSystem<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  if (_world != nullptr) _world->Remove(*this);
}

}  // namespace engine
