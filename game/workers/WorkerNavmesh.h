// A worker's walking and its per-frame state machine: Idle chooses the next job (a full stack
// goes to a model chosen at random, else the nearest machine whose box holds clothes), then it
// walks to that box, picks clothes up or drops them, and is Idle again. It walks only from a
// stopped agent (retargeting always stops first); arrival is judged on the floor plane (x and
// z each within 2.1 of the box), height ignored.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class ClothBox;
class Model;
class SewingMachine;
class Worker;

class WorkerNavmesh : public engine::Component {
 public:
  // Values as stored.
  enum class Statue {
    Idle = 0,           // choosing the next job; the agent stays stopped
    GoToTakeCloth = 1,  // walking to a machine's cloth box
    TakingCloth = 2,    // picking clothes up at the machine
    GoToGiveCloth = 3,  // walking to a model's cloth box
    GivingCloth = 4,    // dropping clothes into the model's box
  };

  // The animator's walking and carrying flags, shared by every worker.
  static const std::uint32_t kMoveId;
  static const std::uint32_t kHoldingId;
  // The arrival test's distance (IsEqualV3: x and z each within 2.1 of the box).
  static constexpr float kReachDistance = 2.0f;
  // The agent walks at this share of the speed value.
  static constexpr float kSpeedFactor = 0.5f;
  // Turns smaller than this are not made; a turn takes kFaceSeconds.
  static constexpr float kFaceTolerance = 1.0f;
  static constexpr float kFaceSeconds = 0.2f;

  Statue statue = Statue::Idle;
  engine::ObjectRef<Worker> worker;

  // The agent's speed becomes `speed` × 0.5.
  void SetSpeed(float speed);

  ClothBox* Target() const { return _target.Get(); }
  Model* CurrentModel() const { return _model.Get(); }
  SewingMachine* CurrentSewingMachine() const { return _sewingMachine.Get(); }

  // Among the machine manager's machines, in list order, those whose box holds a cloth: the
  // nearest (a later one wins only when strictly nearer); null when none has clothes.
  SewingMachine* ChooseSewingMachine() const;
  // One of the customer manager's active models, uniformly at random; null when none.
  Model* ChooseModel() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  // One step of the state machine.
  void Update() override;

 private:
  void Stop();
  void Walk();
  bool Reached() const;
  // Turns to look at the box it reached.
  void Face();
  void SetState(Statue next);
  engine::Animator* Animator() const;
  engine::NavMeshAgent* Agent() const;

  engine::ObjectRef<ClothBox> _target;
  engine::ObjectRef<engine::NavMeshAgent> _agent;
  engine::ObjectRef<Model> _model;
  engine::ObjectRef<SewingMachine> _sewingMachine;
  engine::Tween _facing;
};

}  // namespace game
