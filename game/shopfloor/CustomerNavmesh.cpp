#include "game/shopfloor/CustomerNavmesh.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EasyMethods.h"
#include "game/core/PoolManager.h"
#include "game/shopfloor/Customer.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/CustomerMoney.h"
#include "game/shopfloor/Model.h"

namespace game {

const std::uint32_t CustomerNavmesh::Move = engine::Animator::StringToHash("Move");

engine::Animator* CustomerNavmesh::Animator() const {
  if (engine::Animator* a = _animator.Get()) return a;
  const Customer* hub = customer.Get();
  return hub ? hub->Animator() : nullptr;
}

void CustomerNavmesh::OnEnable() {
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) {
    agent->SetStopped(true);
    _firstAgentSpeed = agent->speed;
  }
  if (engine::Animator* a = Animator()) a->SetBool(Move, false);
  _paying = false;
}

void CustomerNavmesh::OnDisable() {
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetStopped(true);
  if (engine::Animator* a = Animator()) a->SetBool(Move, false);
  _facing.Kill();
  statue = Statue::Idle;
  _paying = false;
}

// ---- Walking primitives -------------------------------------------------------------------

void CustomerNavmesh::Stop() {
  engine::NavMeshAgent* agent = _agent.Get();
  if (!agent || agent->IsStopped()) return;
  agent->SetStopped(true);
  if (engine::Animator* a = Animator()) a->SetBool(Move, false);
}

void CustomerNavmesh::Walk() {
  engine::NavMeshAgent* agent = _agent.Get();
  engine::Transform* target = _target.Get();
  // A walk under way is left alone.
  if (!agent || !target || !agent->IsStopped()) return;
  // Ends a turn begun at the last stop, which would otherwise keep rotating the customer as it
  // walks.
  _facing.Kill();
  agent->SetStopped(false);
  if (engine::Animator* a = Animator()) a->SetBool(Move, true);
  // The destination is set only here, at the start of a walk; a target changed later has no effect
  // until the agent has been stopped.
  agent->SetDestination(target->Position());
}

void CustomerNavmesh::Retarget(engine::Transform* target) {
  if (_target.Get() == target) return;
  // A walk under way keeps its old destination: a new one needs a stopped agent.
  Stop();
  _target = target;
}

bool CustomerNavmesh::Reached() const {
  const engine::Transform* target = _target.Get();
  return target &&
         EasyMethods::IsEqualV3(transform().Position(), target->Position(), kReachDistance);
}

void CustomerNavmesh::FaceModel() {
  float yaw = kFaceYaw;
  if (const Model* model = _model.Get())
    if (const CustomerLine* line = model->customerLine.Get()) yaw = line->FaceYaw();
  const float now = transform().EulerAngles().y;
  // The remainder gives the shorter way round: 350 against 10 differs by 20 degrees, not 340.
  const float off = std::abs(std::remainder(now - yaw, 360.0f));
  if (off <= kFaceTolerance) return;
  _facing.Kill();
  _facing = engine::DORotate(transform(), {0.0f, yaw, 0.0f}, kFaceSeconds);
}

// ---- Orders from the line -----------------------------------------------------------------

void CustomerNavmesh::MoveOnLine(engine::Transform* linePoint, Model* model, bool isReachedModel) {
  _model = model;
  Retarget(linePoint);
  statue = isReachedModel ? Statue::GoToBuy : Statue::MoveOnLine;
}

void CustomerNavmesh::MoveOnLine(engine::Transform* linePoint, bool isReachedModel) {
  Retarget(linePoint);
  Stop();
  statue = isReachedModel ? Statue::GoToBuy : Statue::MoveOnLine;
}

void CustomerNavmesh::ChangeLineType(engine::Transform* line, bool isFirst, bool isMarauder) {
  // A buyer whose sale is under way has bought: it pays and walks out from where it stands
  // instead of going to buy again (a second sale, and a second advance of the line).
  if (!_paying) MoveOnLine(line, isFirst);
  engine::NavMeshAgent* agent = _agent.Get();
  if (isMarauder) {
    buyTime = kMarauderBuyTime;
    waitTime = kMarauderWaitTime;
    if (agent) agent->speed = _firstAgentSpeed + kMarauderExtraSpeed;
  } else {
    buyTime = kNormalBuyTime;
    waitTime = kNormalWaitTime;
    if (agent) agent->speed = _firstAgentSpeed;
  }
  if (const Customer* hub = customer.Get())
    if (CustomerMoney* money = hub->Money()) money->SetThrowTime(isMarauder);
}

// ---- The state machine --------------------------------------------------------------------

void CustomerNavmesh::Update() {
  switch (statue) {
    case Statue::Idle:
      Stop();
      break;
    case Statue::MoveOnLine:
      Walk();
      if (Reached()) {
        FaceModel();
        statue = Statue::Idle;
        if (Model* model = _model.Get())
          if (CustomerLine* line = model->customerLine.Get()) line->CheckNextLine(customer.Get());
      }
      break;
    case Statue::GoToBuy:
      Walk();
      if (Reached()) {
        FaceModel();
        statue = Statue::Buying;
      }
      break;
    case Statue::Buying:
      Stop();
      if (Model* model = _model.Get(); model && model->CanTakeCloth()) {
        // Two clocks from the same moment, on real time: with no wait the line moves on as the
        // money flies.
        ScheduleSale(*model);
        statue = Statue::Idle;
      }
      break;
    case Statue::Escape:
      Retarget(escapePoint.Get());
      if (engine::NavMeshAgent* agent = _agent.Get()) agent->speed = _firstAgentSpeed;
      Walk();
      if (Reached()) statue = Statue::End;
      break;
    case Statue::End:
      if (PoolManager* pools = PoolManager::Instance())
        pools->Despawn(Pools::Types::Customer, &gameObject());
      break;
    default: {
      const std::string why =
          "CustomerNavmesh: no state " + std::to_string(static_cast<int>(statue));
      engine::Log::Error("{}", why);
      throw std::out_of_range(why);
    }
  }
}

void CustomerNavmesh::ScheduleSale(Model& model) {
  _paying = true;
  // Delayed calls, not routines: the line must move on even when the buyer has already walked
  // out and gone back to the pool (at a high game speed it leaves within the wait).
  const engine::ObjectRef<CustomerNavmesh> self(this);
  const engine::ObjectRef<Model> seller(&model);
  engine::Tween::DelayedCall(buyTime, [self, seller] {
    CustomerNavmesh* me = self.Get();
    const Customer* hub = me ? me->customer.Get() : nullptr;
    if (CustomerMoney* money = hub ? hub->Money() : nullptr) money->SpendMoney(seller.Get());
  }).SetTarget(*this);
  CustomerLine* line = model.customerLine.Get();
  if (!line) return;
  const engine::ObjectRef<CustomerLine> advancing(line);
  engine::Tween::DelayedCall(buyTime + waitTime, [advancing] {
    if (CustomerLine* l = advancing.Get()) l->CheckNextLine();
  }).SetTarget(*line);
}

}  // namespace game
