// A visitor bringing an offer: it walks after the avatar and, once it has caught up (x and z
// each within 2.1), goes back to its spawner, out of sight, and has the spawner open the
// offer's popup. While another popup is open it stands for 5 s of real time and then follows
// again, as often as needed. The sale's visitor and the brand's behave alike.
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

class OfferVisitor : public engine::Component {
 public:
  static const std::uint32_t kMoveId;
  static constexpr float kReachDistance = 2.0f;
  static constexpr float kRetrySeconds = 5.0f;

  bool IsReached() const { return _isReached; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 protected:
  // The spawner's popup.
  virtual void OpenPopUp() = 0;

 private:
  engine::Routine RetryLater();
  void SetMove(bool move);

  engine::ObjectRef<engine::NavMeshAgent> _agent;
  engine::ObjectRef<engine::Animator> _animator;
  engine::ObjectRef<engine::Transform> _target;
  bool _isReached = false;
};

}  // namespace game
