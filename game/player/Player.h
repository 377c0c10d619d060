// The avatar's root: the way the rest of the game reaches the avatar's components. They
// are looked up once, when the avatar is created (the animator among its children).
#pragma once

#include "engine/scene/ObjectRef.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class PlayerState;
class PlayerJoystickMovement;
class PlayerRopeController;
class PlayerStackController;

class Player : public MonoSingleton<Player> {
 public:
  // True while an upgrade or offer pop-up is open.
  bool isPopUpOn = false;

  game::PlayerState* PlayerState() const { return _playerState.Get(); }
  game::PlayerJoystickMovement* PlayerJoystickMovement() const {
    return _playerJoystickMovement.Get();
  }
  game::PlayerRopeController* PlayerRopeController() const { return _playerRopeController.Get(); }
  game::PlayerStackController* PlayerStackController() const {
    return _playerStackController.Get();
  }
  engine::Animator* AvatarAnimator() const { return _avatarAnimator.Get(); }
  engine::Rigidbody* PhysicsBody() const { return _physicsBody.Get(); }

  void Awake() override;

 private:
  engine::ObjectRef<game::PlayerState> _playerState;
  engine::ObjectRef<game::PlayerJoystickMovement> _playerJoystickMovement;
  engine::ObjectRef<game::PlayerRopeController> _playerRopeController;
  engine::ObjectRef<game::PlayerStackController> _playerStackController;
  engine::ObjectRef<engine::Animator> _avatarAnimator;
  engine::ObjectRef<engine::Rigidbody> _physicsBody;
};

}  // namespace game
