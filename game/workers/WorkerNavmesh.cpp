/*
 * Each frame runs one step of a worker's job loop, split between choosing, walking and handling
 * clothes. Idle picks a machine or a model and stores it beside its box in _target; the walking
 * states send the agent there and test arrival against that same box. The two handling states then
 * poll the stack controller until the stack or the box ends the job. Nothing runs until the hub
 * has set the worker reference, since the stack controller and the animator are reached through
 * it.
 */
#include "game/workers/WorkerNavmesh.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EasyMethods.h"
#include "game/production/ClothBox.h"
#include "game/production/SewingMachine.h"
#include "game/production/SewingMachineManager.h"
#include "game/shopfloor/CustomerManager.h"
#include "game/shopfloor/Model.h"
#include "game/workers/Worker.h"
#include "game/workers/WorkerStackController.h"

namespace game {

const std::uint32_t WorkerNavmesh::kMoveId = engine::Animator::StringToHash("Move");
const std::uint32_t WorkerNavmesh::kHoldingId = engine::Animator::StringToHash("Holding");

void WorkerNavmesh::Awake() {
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
}

// Walk sets off only from a stopped agent, so the worker begins in that condition.
void WorkerNavmesh::Start() {
  if (engine::NavMeshAgent* agent = Agent()) agent->SetStopped(true);
}

// Only the turn is ended here. The state and the chosen targets stay, so a worker enabled again
// goes on from the step it was at.
void WorkerNavmesh::OnDisable() {
  _facing.Kill();
}

engine::NavMeshAgent* WorkerNavmesh::Agent() const {
  return _agent.Get();
}

engine::Animator* WorkerNavmesh::Animator() const {
  const Worker* hub = worker.Get();
  return hub ? hub->Animator() : nullptr;
}

void WorkerNavmesh::SetSpeed(float speed) {
  // Also before the worker's first activation: the agent is asked for directly.
  if (engine::NavMeshAgent* agent = gameObject().GetComponent<engine::NavMeshAgent>())
    agent->speed = speed * kSpeedFactor;
}

// ---- Walking primitives -------------------------------------------------------------------

void WorkerNavmesh::Stop() {
  engine::NavMeshAgent* agent = Agent();
  // Called every frame in three of the states; past this line the Move flag is cleared only on the
  // change from walking to standing.
  if (!agent || agent->IsStopped()) return;
  agent->SetStopped(true);
  if (engine::Animator* a = Animator()) a->SetBool(kMoveId, false);
}

void WorkerNavmesh::Walk() {
  engine::NavMeshAgent* agent = Agent();
  const ClothBox* target = _target.Get();
  // A walk under way is left alone.
  if (!agent || !target || !agent->IsStopped()) return;
  // A turn left over from the last box would go on rotating the worker while it walks.
  _facing.Kill();
  agent->SetStopped(false);
  if (engine::Animator* a = Animator()) a->SetBool(kMoveId, true);
  // Set once per walk, from where the box stands at that moment.
  agent->SetDestination(target->transform().Position());
}

bool WorkerNavmesh::Reached() const {
  const ClothBox* target = _target.Get();
  return target && EasyMethods::IsEqualV3(transform().Position(), target->transform().Position(),
                                          kReachDistance);
}

void WorkerNavmesh::Face() {
  // The design turns workers to a fixed yaw of 90, the boxes laid out to suit; our floors place
  // boxes every way, so a worker turns to the box it stands at.
  const ClothBox* target = _target.Get();
  if (!target) return;
  const glm::vec3 d = target->transform().Position() - transform().Position();
  // Closer than 0.001 on the floor plane there is no usable direction to turn to.
  if (d.x * d.x + d.z * d.z < 1e-6f) return;
  // Yaw counts from +z towards +x: a box straight along +x gives 90, one along -z gives 180.
  const float yaw = std::atan2(d.x, d.z) * 180.0f / std::numbers::pi_v<float>;
  const float now = transform().EulerAngles().y;
  // The remainder takes the short way round the circle: facing 359.5 with a wanted yaw of 0
  // differs by 0.5, not 359.5, and needs no turn.
  if (std::abs(std::remainder(now - yaw, 360.0f)) <= kFaceTolerance) return;
  _facing.Kill();
  _facing = engine::DORotate(transform(), {0.0f, yaw, 0.0f}, kFaceSeconds);
}

void WorkerNavmesh::SetState(Statue next) {
  statue = next;
}

// ---- Choosing the next job ----------------------------------------------------------------

SewingMachine* WorkerNavmesh::ChooseSewingMachine() const {
  const SewingMachineManager* machines = SewingMachineManager::Instance();
  if (!machines) return nullptr;
  SewingMachine* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const glm::vec3 at = transform().Position();
  for (const auto& ref : machines->activeSewingMachineList) {
    SewingMachine* machine = ref.Get();
    const ClothBox* box = machine ? machine->GetClothBox() : nullptr;
    if (!box || box->ClothCount() < 1) continue;
    const glm::vec3 d = machine->transform().Position() - at;
    // Squared distance ranks machines the same without a root. It is measured to the machine
    // itself, height included, though the walk then goes to its box.
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = machine;
    }
  }
  return best;
}

Model* WorkerNavmesh::ChooseModel() const {
  const CustomerManager* customers = CustomerManager::Instance();
  if (!customers) return nullptr;
  const auto& models = customers->GetActiveModelList();
  if (models.empty()) return nullptr;
  // A listed model may be gone; the null is handed on, and Idle draws again on the next frame.
  return models[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(models.size())))]
      .Get();
}

// ---- The state machine --------------------------------------------------------------------

void WorkerNavmesh::Update() {
  const Worker* hub = worker.Get();
  WorkerStackController* stack = hub ? hub->StackController() : nullptr;
  if (!stack) return;
  switch (statue) {
    case Statue::Idle:
      // A job dropped on the way leaves the agent still moving. Unless it is stopped here, Walk
      // would ignore the new target and the worker would carry on to the old box.
      Stop();
      // Only a full stack is delivered. With a capacity of 3 and 2 clothes carried, the worker
      // looks for another machine, and waits here if none has clothes.
      if (stack->IsClothStackFull()) {
        _model = ChooseModel();
        if (Model* model = _model.Get(); model && model->GetClothBox()) {
          _target = model->GetClothBox();
          SetState(Statue::GoToGiveCloth);
        }
      } else {
        _sewingMachine = ChooseSewingMachine();
        if (SewingMachine* machine = _sewingMachine.Get()) {
          _target = machine->GetClothBox();
          SetState(Statue::GoToTakeCloth);
        }
      }
      break;
    case Statue::GoToTakeCloth: {
      // Acts on the first frame of the walk; later calls find the agent moving and return.
      Walk();
      const SewingMachine* machine = _sewingMachine.Get();
      const ClothBox* box = machine ? machine->GetClothBox() : nullptr;
      if (!box || box->ClothCount() == 0) {
        // Emptied (by the avatar or another worker) before it got there.
        SetState(Statue::Idle);
      } else if (Reached()) {
        Face();
        SetState(Statue::TakingCloth);
      }
      break;
    }
    case Statue::TakingCloth: {
      Stop();
      SewingMachine* machine = _sewingMachine.Get();
      const ClothBox* box = machine ? machine->GetClothBox() : nullptr;
      if (box && box->ClothCount() > 0 && !stack->IsClothStackFull()) {
        // Asked every frame, but a pick-up routine already running makes this a no-op. If a run
        // has ended by itself, the next call starts a new one.
        stack->CanTakeCloth(machine);
      } else {
        SetState(Statue::Idle);
        // Ends a routine still waiting between two clothes, so it cannot take another after the
        // worker has left.
        stack->StopTakeCloth();
      }
      break;
    }
    case Statue::GoToGiveCloth:
      Walk();
      if (!_model || !_target) {
        // The model went (its level unloading): choose again.
        SetState(Statue::Idle);
      } else if (Reached()) {
        Face();
        SetState(Statue::GivingCloth);
      }
      break;
    case Statue::GivingCloth:
      Stop();
      // If the model goes while clothes remain, Idle decides by the count left: still full means
      // another model, fewer means a machine first.
      if (!stack->IsClothStackEmpty() && _model) {
        stack->CanGiveCloth(_model.Get());
      } else {
        SetState(Statue::Idle);
        // The drop routine would clear this flag only at its next step after the last cloth, and
        // StopGiveCloth below ends it before then.
        if (engine::Animator* a = Animator()) a->SetBool(kHoldingId, false);
        stack->StopGiveCloth();
      }
      break;
  }
}

}  // namespace game
