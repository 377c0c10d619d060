// Walks the avatar behind the boss on the navigation mesh during the boss's office tour.
// BossArrived(false) turns it to the boss, BossTours(true) makes it follow, BossTours(false)
// stops it, BossArrived(true) turns it back to face forward.
//
// The agent only drives the avatar while it follows: the rest of the time the joystick
// and the physics body do, so the agent is off and is placed where the avatar stands when
// a tour begins.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class NavMeshAgent;
class Animator;
class Transform;
}  // namespace engine

namespace game {

class PlayerNavMeshMover : public engine::Component {
 public:
  // The boss the avatar follows; the boss sets it when it comes for the avatar.
  engine::ObjectRef<engine::Transform> boss;

  void FollowBoss(bool follow);
  bool IsFollowing() const { return _canMove; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void OnBossArrived(bool released);
  float YawTowardsBoss() const;

  engine::ObjectRef<engine::NavMeshAgent> _agent;
  engine::ObjectRef<engine::Animator> _animator;
  engine::Tween _turn;
  bool _canMove = false;
};

}  // namespace game
