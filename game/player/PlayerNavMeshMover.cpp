/*
 * Two boss events drive this code: one starts a turn tween, the other switches following on and
 * off. While following, Update sends the agent the boss's current position and overwrites the
 * rotation with a flat yaw. Both paths take that yaw from YawTowardsBoss, which keeps the present
 * one when there is no boss.
 */
#include "game/player/PlayerNavMeshMover.h"

#include <cmath>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EventBus.h"

namespace game {

void PlayerNavMeshMover::OnEnable() {
  EventManager::Get<BossArrived>().AddListener(
      engine::Delegate<bool>::Bind<&PlayerNavMeshMover::OnBossArrived>(this));
  EventManager::Get<BossTours>().AddListener(
      engine::Delegate<bool>::Bind<&PlayerNavMeshMover::FollowBoss>(this));
}

void PlayerNavMeshMover::OnDisable() {
  EventManager::Get<BossArrived>().RemoveListener(
      engine::Delegate<bool>::Bind<&PlayerNavMeshMover::OnBossArrived>(this));
  EventManager::Get<BossTours>().RemoveListener(
      engine::Delegate<bool>::Bind<&PlayerNavMeshMover::FollowBoss>(this));
}

void PlayerNavMeshMover::Start() {
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(false);
}

void PlayerNavMeshMover::FollowBoss(bool follow) {
  _canMove = follow;
  if (engine::NavMeshAgent* agent = _agent.Get()) {
    if (follow) {
      agent->SetEnabled(true);
      agent->Warp(transform().Position());
      agent->SetStopped(false);
    } else {
      agent->SetStopped(true);
      agent->SetEnabled(false);  // the joystick and the body take over again
    }
  }
  // Update sets 0.3 only while following, so without this the walk would play on after the stop.
  if (!follow)
    if (engine::Animator* a = _animator.Get()) a->SetFloat("MoveSpeed", 0.0f);
}

float PlayerNavMeshMover::YawTowardsBoss() const {
  const engine::Transform* b = boss.Get();
  if (!b) return transform().EulerAngles().y;
  glm::vec3 d = b->Position() - transform().Position();
  d.y = 0.0f;
  // Within 0.0001 units horizontally there is no usable direction, so the yaw stays.
  if (glm::dot(d, d) < 1e-8f) return transform().EulerAngles().y;
  // Measured from +z towards +x: an offset of (1, 0, 0) gives 90 degrees.
  return glm::degrees(std::atan2(d.x, d.z));
}

void PlayerNavMeshMover::Update() {
  if (!_canMove) return;
  // The walk looks the same whatever the agent's real speed.
  if (engine::Animator* a = _animator.Get()) a->SetFloat("MoveSpeed", 0.3f);
  if (engine::Transform* b = boss.Get())
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(b->Position());
  transform().SetEulerAngles({0.0f, YawTowardsBoss(), 0.0f});
}

void PlayerNavMeshMover::OnBossArrived(bool released) {
  _turn.Kill();
  if (!released) {
    // The yaw is taken once, so a boss moving during this second is not tracked.
    _turn = engine::DORotate(transform(), {0.0f, YawTowardsBoss(), 0.0f}, 1.0f);
  } else {
    float yaw = transform().EulerAngles().y;
    // Maps to -180..180, so 359.5 becomes -0.5 and needs no turn, while 358 becomes -2 and does.
    if (yaw > 180.0f) yaw -= 360.0f;
    if (std::abs(yaw) > 1.0f) _turn = engine::DORotate(transform(), {0.0f, 0.0f, 0.0f}, 0.2f);
  }
}

}  // namespace game
