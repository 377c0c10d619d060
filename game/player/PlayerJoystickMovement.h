// Moves the avatar from the on-screen floating joystick in every physics step, and is the
// one switch that locks or frees it (CanMove, also reached through the AvatarCanMove and
// BossArrived events). The debug run's keys are DebugKeys, beside it on the avatar.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Animator;
class FloatingJoystick;
class Rigidbody;
}  // namespace engine

namespace game {

class PlayerJoystickMovement : public engine::Component {
 public:
  // Speed in world units per second at full deflection.
  float moveSpeed = 5.0f;
  // The joystick to read; when not configured, the HUD's joystick found at start.
  engine::ObjectRef<engine::FloatingJoystick> floatingJoystick;

  bool canMove() const { return _canMove; }
  // true lets the avatar move, false locks it; either way the joystick is released and
  // the avatar stops where it is.
  void CanMove(bool isLock);
  // Magnitude of the avatar's physics velocity.
  float CurrentSpeed() const;
  float Heading() const { return _heading; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void SetVelocity(const glm::vec3& v);

  engine::ObjectRef<engine::FloatingJoystick> _floatingJoystick;
  engine::ObjectRef<engine::Animator> _animator;
  engine::ObjectRef<engine::Rigidbody> _rigidbody;
  bool _canMove = true;
  float _heading = 0.0f;  // radians; kept while the joystick is idle
};

}  // namespace game
