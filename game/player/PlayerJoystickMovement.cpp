/*
 * Reads the joystick in the physics step and turns it into the avatar's heading, velocity and walk
 * animation. Start collects the animator, rigidbody and joystick, and the code that uses them
 * tolerates a missing one. CanMove is the gate: FixedUpdate returns at once while it is shut, so
 * CanMove itself has to stop the body and the animation. Two events reach CanMove through
 * listeners that live from OnEnable to OnDisable.
 */
#include "game/player/PlayerJoystickMovement.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/EventBus.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoneyController.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kRestDeflection = 0.001f;
}  // namespace

void PlayerJoystickMovement::OnEnable() {
  EventManager::Get<BossArrived>().AddListener(
      engine::Delegate<bool>::Bind<&PlayerJoystickMovement::CanMove>(this));
  EventManager::Get<AvatarCanMove>().AddListener(
      engine::Delegate<bool>::Bind<&PlayerJoystickMovement::CanMove>(this));
}

void PlayerJoystickMovement::OnDisable() {
  EventManager::Get<BossArrived>().RemoveListener(
      engine::Delegate<bool>::Bind<&PlayerJoystickMovement::CanMove>(this));
  EventManager::Get<AvatarCanMove>().RemoveListener(
      engine::Delegate<bool>::Bind<&PlayerJoystickMovement::CanMove>(this));
}

void PlayerJoystickMovement::Start() {
  Player* player = gameObject().GetComponent<Player>();
  _animator = player ? player->AvatarAnimator()
                     : gameObject().GetComponentInChildren<engine::Animator>(true);
  _rigidbody = player ? player->PhysicsBody() : gameObject().GetComponent<engine::Rigidbody>();
  _floatingJoystick =
      floatingJoystick
          ? floatingJoystick
          : engine::ObjectRef(engine::FindObjectOfType<engine::FloatingJoystick>(true));
  // Has to follow the lookups above, since it releases the joystick and stops the body through
  // them.
  CanMove(true);
}

void PlayerJoystickMovement::SetVelocity(const glm::vec3& v) {
  if (engine::Rigidbody* rb = _rigidbody.Get()) rb->SetVelocity(v);
}

void PlayerJoystickMovement::CanMove(bool isLock) {
  if (engine::FloatingJoystick* joystick = _floatingJoystick.Get()) joystick->Release();
  _canMove = isLock;
  SetVelocity(glm::vec3(0.0f));
  if (engine::Animator* a = _animator.Get()) a->SetFloat("MoveSpeed", 0.0f);
}

float PlayerJoystickMovement::CurrentSpeed() const {
  const engine::Rigidbody* rb = _rigidbody.Get();
  return rb ? glm::length(rb->Velocity()) : 0.0f;
}

void PlayerJoystickMovement::FixedUpdate() {
  if (!_canMove) return;
  // An offer popup holds the avatar while it is open; an upgrade station's list (a full
  // panel) does not: walking off the pad is how it closes.
  const Player* player = Player::Instance();
  const UIManager* ui = UIManager::Instance();
  if (player && player->isPopUpOn && ui && ui->IsPopupOnTop()) {
    SetVelocity(glm::vec3(0.0f));
    return;
  }
  engine::FloatingJoystick* joystick = _floatingJoystick.Get();
  const float h = joystick ? joystick->Horizontal() : 0.0f;
  const float v = joystick ? joystick->Vertical() : 0.0f;
  glm::vec3 d(h, 0.0f, v);
  // A value left on the joystick without a finger (or key, or stick) holding it turns the
  // avatar but barely moves it.
  const bool held = joystick && joystick->IsPressed();
  // Scales an unheld deflection to a length of 0.001: (0.6, 0, 0.8) becomes (0.0006, 0, 0.0008),
  // or 0.005 units per second at a moveSpeed of 5. The length test avoids dividing by zero.
  if (!held) {
    const float length = glm::length(d);
    d = length > 0.0f ? d / length / 1000.0f : glm::vec3(0.0f);
  }
  if (engine::Animator* a = _animator.Get()) a->SetFloat("MoveSpeed", glm::length(d));
  // Tests the raw axes, not d, because an unheld d is too short to pass the threshold and the
  // avatar would not turn.
  if (std::abs(v) > kRestDeflection || std::abs(h) > kRestDeflection) {
    // With x first, heading 0 faces +z; h = 1 and v = 0 give 90 degrees.
    _heading = std::atan2(d.x, d.z);
    transform().SetEulerAngles({0.0f, _heading * kRadToDeg, 0.0f});
    SetVelocity(moveSpeed * d);
  } else {
    // Writes the last heading again, so a turn from elsewhere does not last while the joystick
    // rests.
    transform().SetEulerAngles({0.0f, _heading * kRadToDeg, 0.0f});
    SetVelocity(glm::vec3(0.0f));
  }
}

}  // namespace game
