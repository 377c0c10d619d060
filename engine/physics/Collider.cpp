/*
 * Ties a collider's stay in the physics world to its enabled state; the destructor also removes it
 * if `_world` is still set, so the world keeps no dangling pointer.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
  if (_world != nullptr) _world->Remove(*this);
}

const std::string& Collider::Tag() const {
  return gameObject().Tag();
}

bool Collider::CompareTag(std::string_view tag) const {
  return gameObject().CompareTag(tag);
}

void Collider::Refresh() {
  transform().NotifyWatchers();
}

void Collider::OnEnable() {
  World::Current().GetSystem<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  if (_world != nullptr) _world->Remove(*this);
}

}  // namespace engine
