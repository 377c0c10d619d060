// The job seeker: it comes in at the workers' entrance, follows the avatar and, once it has
// caught up (x and z each within 2.1), opens the hiring popup. While another popup is open it
// waits 5 s of real time and then follows again. Hired, it becomes the next worker where it
// stands; declined, it goes (PlayerUpgradesWorker).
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

class OfferWorker : public engine::Component {
 public:
  // The animator's walking flag, shared by every job seeker.
  static const std::uint32_t kMoveId;
  // The catching-up test's distance (IsEqualV3).
  static constexpr float kReachDistance = 2.0f;
  // Real seconds it waits before following again when a popup was open.
  static constexpr float kRetrySeconds = 5.0f;

  bool IsReached() const { return _isReached; }
  engine::Transform* Target() const { return _target.Get(); }

  // Reports "worker_offered", stops the avatar and opens the hiring popup for `offerWorker`,
  // its entry initialised with the player's worker upgrades.
  void OpenPopUp(OfferWorker* offerWorker);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine RetryLater();
  void SetMove(bool move);

  engine::ObjectRef<engine::NavMeshAgent> _agent;
  engine::ObjectRef<engine::Animator> _animator;
  engine::ObjectRef<engine::Transform> _target;
  bool _isReached = false;
};

}  // namespace game
