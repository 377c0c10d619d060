// Someone who walks up to the avatar to be seen (a job seeker, an offer's visitor): it follows
// the avatar and, once it has caught up (x and z each within kReachDistance), calls CaughtUp.
// While another popup is open it stands for kRetrySeconds of real time and then follows again,
// as often as needed.
#pragma once

#include <cstdint>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class AvatarCaller : public engine::Component {
 public:
  // The animator's walking flag.
  static const std::uint32_t kMoveId;
  // The catching-up test's distance (IsEqualV3).
  static constexpr float kReachDistance = 2.0f;
  // Real seconds it waits before following again when a popup was open.
  static constexpr float kRetrySeconds = 5.0f;

  bool IsReached() const { return _isReached; }
  engine::Transform* Target() const { return _target.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  // Caught up with no other popup open; the caller decides what follows.
  virtual void CaughtUp() = 0;

  engine::NavMeshAgent* Agent() const { return _agent.Get(); }
  void SetMove(bool move);
  void SetReached(bool reached) { _isReached = reached; }

 private:
  engine::Routine RetryLater();

  engine::ObjectRef<engine::NavMeshAgent> _agent;
  engine::ObjectRef<engine::Animator> _animator;
  engine::ObjectRef<engine::Transform> _target;
  bool _isReached = false;
};

}  // namespace game
