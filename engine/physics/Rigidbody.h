// A body that moves. Dynamic (the default): the physics step moves it from the velocity set on
// it and static solids stop it; after each step its position goes back to its transform (the
// transform's height is kept, its yaw stays the transform's own). Kinematic: it follows its
// transform (moved by navigation, tweens …), pushes nothing, and its colliders meet triggers.
//
// Colliders on the same object or its children move with it.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsSpace.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  bool isKinematic = false;

  ~Rigidbody() override;

  // World velocity on the floor (y is always 0). For a dynamic body it is the solver's: after
  // a step against a wall it is what the wall left of it.
  glm::vec3 Velocity() const;
  // Applies from the next physics step on (dynamic bodies; kinematic ones ignore it).
  void SetVelocity(const glm::vec3& velocity);
  bool IsInWorld() const { return _body != 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* _world = nullptr;
  BodyId _body = 0;
  bool _builtKinematic = false;
  int _index = -1;
  glm::vec3 _velocity{0.0f};  // kept while out of the world
  glm::vec3 _writtenPosition{0.0f};
  std::uint64_t _syncedVersion = 0;  // the transform's version last read or written
  float _syncedAngle = 0.0f;
  glm::quat _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
