/*
 * Resolves the avatar's component references a single time in Awake, so that code such as
 * PlayerJoystickMovement::Start can take them from here instead of searching again. A component
 * that was not found is handed out as null, which callers test for.
 */
#include "game/player/Player.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerRopeController.h"
#include "game/player/PlayerStackController.h"
#include "game/player/PlayerState.h"

namespace game {

void Player::Awake() {
  _playerState = gameObject().GetComponent<game::PlayerState>();
  _playerJoystickMovement = gameObject().GetComponent<game::PlayerJoystickMovement>();
  _playerRopeController = gameObject().GetComponent<game::PlayerRopeController>();
  _playerStackController = gameObject().GetComponent<game::PlayerStackController>();
  _avatarAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
  _physicsBody = gameObject().GetComponent<engine::Rigidbody>();
}

}  // namespace game
