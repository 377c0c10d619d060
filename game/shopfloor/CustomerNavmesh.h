// A customer's walking and its per-frame state machine. It walks only from a stopped agent
// (retargeting always stops first), so a walk under way is never restarted; arrival is judged
// on the floor plane (x and z within 0.2), height ignored. At the front slot it waits, without
// limit, for the model to be dressed, then pays after `buyTime` and lets the line move on
// after `buyTime + waitTime` — both in real time, so the pace of a sale never stretches
// with the game speed.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class Customer;
class Model;

class CustomerNavmesh : public engine::Component {
 public:
  // Values as stored.
  enum class Statue {
    Idle = 0,        // standing; the agent stays stopped
    MoveOnLine = 1,  // walking to its slot (not the front)
    GoToBuy = 2,     // walking to the front slot
    Buying = 3,      // at the front, waiting for the model to be dressed
    Escape = 4,      // walking to the exit
    End = 5,         // at the exit: back to the pool
  };

  // The animator's walking flag, shared by every customer.
  static const std::uint32_t Move;
  // The arrival test's distance (IsEqualV3: x and z each within 0.2).
  static constexpr float kReachDistance = 0.1f;
  // The design's facing: lines laid out so that yaw 90 looks at the model. Ours stand in
  // front of their model at whatever turn the level gives it, so a customer in a line takes
  // the line's facing; this is the fallback with no line.
  static constexpr float kFaceYaw = 90.0f;
  // Turns smaller than this are not made; a turn takes kFaceSeconds.
  static constexpr float kFaceTolerance = 1.0f;
  static constexpr float kFaceSeconds = 1.0f;
  // The rushed timings and the extra speed of the model offer; the normal timings.
  static constexpr float kMarauderBuyTime = 0.01f, kMarauderWaitTime = 0.0f;
  static constexpr float kMarauderExtraSpeed = 5.0f;
  static constexpr float kNormalBuyTime = 0.5f, kNormalWaitTime = 2.0f;

  Statue statue = Statue::Idle;
  // The exit; the customer manager sets it when it calls the customer.
  engine::ObjectRef<engine::Transform> escapePoint;
  float buyTime = kNormalBuyTime;
  float waitTime = kNormalWaitTime;
  engine::ObjectRef<Customer> customer;

  // Sent into a line: walks to `linePoint` of `model`'s line, to buy when it is the front.
  void MoveOnLine(engine::Transform* linePoint, Model* model, bool isReachedModel);
  // Moved up a slot: the new target (the agent stops, so the next walk heads there).
  void MoveOnLine(engine::Transform* linePoint, bool isReachedModel);
  // The line switched mode: walks to its slot's point of the new mode with the mode's
  // timings and speed.
  void ChangeLineType(engine::Transform* line, bool isFirst, bool isMarauder);

  Model* CurrentModel() const { return _model.Get(); }
  engine::Transform* Target() const { return _target.Get(); }
  float FirstAgentSpeed() const { return _firstAgentSpeed; }

  void OnEnable() override;
  void OnDisable() override;
  // One step of the state machine. A state outside the six throws std::out_of_range.
  void Update() override;

 private:
  void Stop();
  void Walk();
  // A new destination, the agent stopped first (unless it is the one already set).
  void Retarget(engine::Transform* target);
  bool Reached() const;
  void FaceModel();
  engine::Animator* Animator() const;
  // Pays after buyTime and advances the line after buyTime + waitTime (real time).
  void ScheduleSale(Model& model);

  engine::ObjectRef<Model> _model;
  engine::ObjectRef<engine::Transform> _target;
  engine::ObjectRef<engine::NavMeshAgent> _agent;
  engine::ObjectRef<engine::Animator> _animator;
  float _firstAgentSpeed = 0.0f;
  engine::Tween _facing;
  // Its sale is scheduled: from then on it only pays and leaves (back in the pool, cleared).
  bool _paying = false;
};

}  // namespace game
