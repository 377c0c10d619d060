#include "game/workers/WorkerStackController.h"

#include <algorithm>

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/player/PlayerStackController.h"
#include "game/player/StackSlots.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Model.h"
#include "game/workers/Worker.h"
#include "game/workers/WorkerNavmesh.h"

namespace game {

using stack_slots::GiveLook;
using stack_slots::StopFlights;
using stack_slots::Trigger;

namespace {

// Where a carried cloth rests in its slot.
constexpr glm::vec3 kRestInSlot{0.02f, 0.0f, 0.7f};
// A folded garment shrinks into its slot, whose own mesh shows it on the stack; it opens back
// to full size on its way into a box (as on the avatar's back).
constexpr float kFoldedScale = 0.05f;

}  // namespace

void WorkerStackController::FillClothList(engine::GameObject& clothStack) {
  clothList = stack_slots::ListChain(clothStack, kClothListSize);
}

void WorkerStackController::SetHolding(bool holding) {
  const Worker* hub = worker.Get();
  if (engine::Animator* animator = hub ? hub->Animator() : nullptr)
    if (animator->GetBool(WorkerNavmesh::kHoldingId) != holding)
      animator->SetBool(WorkerNavmesh::kHoldingId, holding);
}

void WorkerStackController::Update() {
  // A carried cloth that was destroyed (its level unloading) is no longer carried.
  std::erase_if(_stackedClothList, [](const auto& cloth) { return !cloth; });
}

void WorkerStackController::OnDisable() {
  // Routines stop with the object; the flags must not say they still run.
  _taking = _giving = false;
  _takeCloth = _giveCloth = {};
}

// ---- Starting and stopping ------------------------------------------------------------------

void WorkerStackController::CanTakeCloth(SewingMachine* sewingMachine) {
  if (_taking || !sewingMachine) return;
  ClothBox* box = sewingMachine->GetClothBox();
  if (!box) return;
  _taking = true;
  const std::uint32_t run = ++_takeRun;
  const engine::RoutineHandle handle = StartRoutine(TakeCloth(box, run));
  // It may have ended on its first step already (nothing to take).
  _takeCloth = _taking && run == _takeRun ? handle : engine::RoutineHandle{};
}

void WorkerStackController::CanGiveCloth(Model* model) {
  if (_giving || !model) return;
  ClothBox* box = model->GetClothBox();
  if (!box) return;
  _giving = true;
  const std::uint32_t run = ++_giveRun;
  const engine::RoutineHandle handle = StartRoutine(GiveCloth(box, run));
  _giveCloth = _giving && run == _giveRun ? handle : engine::RoutineHandle{};
}

void WorkerStackController::StopTakeCloth() {
  _taking = false;
  ++_takeRun;
  if (_takeCloth) StopRoutine(_takeCloth);
  _takeCloth = {};
}

void WorkerStackController::StopGiveCloth() {
  _giving = false;
  ++_giveRun;
  if (_giveCloth) StopRoutine(_giveCloth);
  _giveCloth = {};
}

// ---- Picking up -------------------------------------------------------------------------------

engine::Routine WorkerStackController::TakeCloth(engine::ObjectRef<ClothBox> box,
                                                 std::uint32_t run) {
  // A run that ends by itself says so, so the state machine can start the next one when new
  // clothes land in the box (else it would wait on a routine that is gone).
  const auto end = [this, run] {
    if (run != _takeRun) return;
    _taking = false;
    _takeCloth = {};
  };
  while (true) {
    // Not past the capacity even when a long frame lets this step come before the state
    // machine's look at the stack.
    if (IsClothStackFull()) {
      end();
      co_return;
    }
    engine::GameObject* slot = nullptr;
    engine::MeshRenderer* slotRenderer = nullptr;
    for (const auto& entry : clothList) {
      engine::MeshRenderer* r = stack_slots::FoldedRenderer(entry.Get());
      if (r && !r->Enabled()) {
        slot = entry.Get();
        slotRenderer = r;
        break;
      }
    }
    if (!slot) {
      end();
      co_return;
    }
    ClothBox* from = box.Get();
    ClothController* cloth = from ? from->RemoveCloth() : nullptr;
    if (!cloth) {
      end();
      co_return;
    }
    SetHolding(true);
    GiveLook(*slotRenderer, *cloth);
    Trigger(*cloth, PlayerStackController::kFoldId);
    cloth->transform().SetParent(&slot->transform());
    _stackedClothList.emplace_back(cloth);
    slotRenderer->SetEnabled(true);
    FlyOntoStack(*cloth);

    co_await engine::WaitForSeconds(kStepWait);
    if (!_taking || run != _takeRun) co_return;
  }
}

void WorkerStackController::FlyOntoStack(ClothController& cloth) {
  StopFlights(cloth);
  const float d = takeClothTime;
  engine::Transform& t = cloth.transform();
  engine::Sequence flight = engine::Sequence::Create();
  flight.Append(engine::DOLocalMove(t, t.LocalPosition() * 0.5f + glm::vec3(0, kStackRise, 0), d))
      .Append(engine::DOLocalMove(t, kRestInSlot, d))
      .Join(engine::DOLocalRotate(t, glm::vec3(0.0f), d));
  if (engine::GameObject* main = cloth.mainCloth.Get())
    flight.Join(engine::DOScale(main->transform(), kFoldedScale, d));
  flight.SetTarget(t);
}

// ---- Dropping ---------------------------------------------------------------------------------

engine::Routine WorkerStackController::GiveCloth(engine::ObjectRef<ClothBox> box,
                                                 std::uint32_t run) {
  const auto end = [this, run] {
    if (run != _giveRun) return;
    _giving = false;
    _giveCloth = {};
  };
  while (true) {
    std::erase_if(_stackedClothList, [](const auto& cloth) { return !cloth; });
    ClothBox* into = box.Get();
    if (_stackedClothList.empty() || !into) {
      SetHolding(false);
      end();
      co_return;
    }
    ClothController* top = _stackedClothList.back().Get();
    engine::Transform* slot = top->transform().Parent();
    engine::MeshRenderer* slotRenderer =
        stack_slots::FoldedRenderer(slot ? &slot->gameObject() : nullptr);
    if (!slotRenderer) {
      // Not in a slot (taken off some other way): no longer carried.
      _stackedClothList.pop_back();
      end();
      co_return;
    }
    slotRenderer->SetEnabled(false);
    Trigger(*top, PlayerStackController::kOpenId);
    top->transform().SetParent(&into->transform());
    _stackedClothList.pop_back();
    ++_delivered;
    FlyIntoBox(*top, *into);

    co_await engine::WaitForSeconds(kStepWait);
    if (!_giving || run != _giveRun) co_return;
  }
}

void WorkerStackController::FlyIntoBox(ClothController& cloth, ClothBox& box) {
  StopFlights(cloth);
  // Counted at once, so the next cloth lands one step further along the box.
  box.AddNewCloth(&cloth);
  const glm::vec3 rest = box.GetIncreaseV();
  const float d = takeClothTime;
  engine::Transform& t = cloth.transform();
  engine::Sequence flight = engine::Sequence::Create();
  flight.Append(engine::DOLocalMove(t, t.LocalPosition() * 0.5f + glm::vec3(0, kBoxRise, 0), d));
  if (engine::GameObject* main = cloth.mainCloth.Get())
    flight.Join(engine::DOScale(main->transform(), 1.0f, d));
  flight.Append(engine::DOLocalMove(t, rest, d))
      .Join(engine::DOLocalRotate(t, glm::vec3(0.0f), d))
      .OnComplete([into = engine::ObjectRef<ClothBox>(&box)] {
        // Landed: a bare model dresses from its box.
        if (ClothBox* landed = into.Get()) landed->WearModel();
      });
  flight.SetTarget(t);
}

}  // namespace game
