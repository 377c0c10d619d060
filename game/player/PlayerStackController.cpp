/*
 * Moves garments from machine boxes onto the avatar's back and from there into model and boss
 * boxes, driven by trigger contacts. A contact starts a routine that moves one cloth, waits a step
 * and repeats until its flag or run number shows that the avatar has left. Three records have to
 * agree: the list of carried clothes, each cloth's parent slot, and that slot's renderer, which
 * marks it as taken. A hand-over therefore finds and frees the slot through the cloth's parent
 * before the cloth goes under the box. List and box change at once, while the flight catches up
 * and a model dresses only on landing.
 */
#include "game/player/PlayerStackController.h"

#include <algorithm>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/Upgrade.h"
#include "game/boss/BossClothBox.h"
#include "game/core/EventBus.h"
#include "game/core/TutorialProgress.h"
#include "game/persistence/SaveManager.h"
#include "game/player/PlayerFollow.h"
#include "game/player/PlayerUpgrades.h"
#include "game/player/StackSlots.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/Model.h"

namespace game {

using stack_slots::GiveLook;
using stack_slots::StopFlights;
using stack_slots::Trigger;

const std::uint32_t PlayerStackController::kHoldingId = engine::Animator::StringToHash("Holding");
const std::uint32_t PlayerStackController::kFoldId = engine::Animator::StringToHash("Fold");
const std::uint32_t PlayerStackController::kOpenId = engine::Animator::StringToHash("Open");

namespace {

// Pause between two clothes, shared by all three routines. It is shorter than a flight (two legs
// of 0.2 s without upgrades, 0.4 s in all), so several clothes can be in the air together.
constexpr float kStepWait = 0.1f;

// The tutorial's cloth steps count only while it runs.
TutorialProgress* RunningTutorial() {
  // Without a SaveManager the tutorial counts as not yet passed, so a live TutorialProgress is
  // still told about cloth steps.
  const SaveManager* saves = SaveManager::Instance();
  if (saves && saves->state.isTutorialPassed) return nullptr;
  return TutorialProgress::Live();
}
// Where a carried cloth rests in its slot.
constexpr glm::vec3 kRestInSlot{0.02f, 0.0f, 0.7f};
// A folded garment shrinks into its slot, whose own mesh shows it on the stack; it opens back
// to full size on its way into a box. (The pool's reset puts the scale back to 1 as well.)
constexpr float kFoldedScale = 0.05f;
// Set while a routine runs its first step inside StartRoutine, before its handle is known.
constexpr engine::RoutineHandle kStarting{std::numeric_limits<std::uint32_t>::max(), 0};

bool IsColorsSame(const std::vector<Pools::RopeColorType>& first,
                  const std::vector<Pools::RopeColorType>& second) {
  return first == second;  // the same length and equal entries at every index
}

}  // namespace

// ---- Set-up ---------------------------------------------------------------------------------

void PlayerStackController::FillClothList(engine::GameObject& clothStack) {
  clothList = stack_slots::ListChain(clothStack, kClothListSize);
}

engine::MeshRenderer* PlayerStackController::SlotRenderer(engine::GameObject* slot) {
  return stack_slots::FoldedRenderer(slot);
}

void PlayerStackController::Awake() {
  _playerUpgrades = gameObject().GetComponentInChildren<PlayerUpgrades>(true);
  // Looked up before any garment (with an animator of its own) is carried on the back.
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void PlayerStackController::OnEnable() {
  // OnDisable has to bind the same method on the same object, or the listener would stay
  // registered.
  EventManager::Get<UpgradeApplied>().AddListener(
      engine::Delegate<Upgrade*>::Bind<&PlayerStackController::OnUpgradeApplied>(this));
}

void PlayerStackController::OnDisable() {
  EventManager::Get<UpgradeApplied>().RemoveListener(
      engine::Delegate<Upgrade*>::Bind<&PlayerStackController::OnUpgradeApplied>(this));
}

int PlayerStackController::Capacity() const {
  const PlayerUpgrades* upgrades = _playerUpgrades.Get();
  return upgrades ? upgrades->Capacity() : 5;
}

float PlayerStackController::CollectSpeed() const {
  const PlayerUpgrades* upgrades = _playerUpgrades.Get();
  return upgrades ? upgrades->CollectSpeed() : 0.2f;
}

bool PlayerStackController::IsStackFullSignShown() const {
  const PlayerFollow* sign = playerFollow.Get();
  return sign && sign->gameObject().ActiveSelf();
}

// Contacts call this for as long as they last while the stack is full, so the sign's object is
// switched only when its state really changes.
void PlayerStackController::ShowStackFull(bool shown) {
  if (PlayerFollow* sign = playerFollow.Get())
    if (sign->gameObject().ActiveSelf() != shown) sign->gameObject().SetActive(shown);
}

// Update calls this on every frame with an empty stack; the parameter is written only when it
// differs.
void PlayerStackController::SetHolding(bool holding) {
  if (engine::Animator* animator = _animator.Get())
    if (animator->GetBool(kHoldingId) != holding) animator->SetBool(kHoldingId, holding);
}

// A capacity upgrade hides the sign without counting the stack. If the stack is still full, the
// next contact shows it again.
void PlayerStackController::OnUpgradeApplied(Upgrade* upgrade) {
  if (upgrade && upgrade->upgradeType == UpgradeType::PlayerCapacity) ShowStackFull(false);
}

void PlayerStackController::Update() {
  // A carried cloth that was destroyed (its level unloading) is no longer carried.
  std::erase_if(_stackedClothList, [](const auto& cloth) { return !cloth; });
  if (_stackedClothList.empty()) SetHolding(false);
}

// ---- Contacts ---------------------------------------------------------------------------------

void PlayerStackController::OnAnyContact(engine::Collider& other) {
  // This comes before the tag check, so with a full stack a contact with any trigger shows the
  // sign, not just one with a cloth box.
  if (StackCount() >= Capacity()) {
    ShowStackFull(true);
    return;
  }
  if (!other.CompareTag("ClothBox") || _takeCloth) return;
  auto* box = other.gameObject().GetComponent<ClothBox>();
  if (!box) return;
  // StartRoutine runs the first step at once, and that step may clear _takeCloth because there is
  // nothing to take. The placeholder makes the field non-empty beforehand, so a field found empty
  // afterwards means the routine has already given up. Storing the handle regardless would block
  // taking until the avatar left the box.
  _takeCloth = kStarting;
  const engine::RoutineHandle handle = StartRoutine(TakeCloth(box, ++_takeRun));
  if (_takeCloth) _takeCloth = handle;  // not forgotten on its first step
}

void PlayerStackController::OnTriggerEnter(engine::Collider& other) {
  OnAnyContact(other);
  // The give handles are not cleared when their routines end, only on exit. One visit to a box
  // therefore starts one run, and clothes picked up later need a new entry.
  if (other.CompareTag("ModelBox")) {
    if (!_giveCloth)
      if (auto* box = other.gameObject().GetComponent<ClothBox>())
        _giveCloth = StartRoutine(GiveCloth(box, ++_giveRun));
    if (engine::Transform* parent = other.transform().Parent())
      if (Model* model = parent->gameObject().GetComponent<Model>()) model->CanShowOffer();
  } else if (other.CompareTag("BossBox")) {
    if (!_giveClothBoss)
      if (auto* box = other.gameObject().GetComponent<BossClothBox>())
        _giveClothBoss = StartRoutine(GiveClothBoss(box, ++_giveBossRun));
  }
}

// Repeated contacts let an avatar standing in a box start taking again after TakeCloth ran out of
// clothes and cleared its handle.
void PlayerStackController::OnTriggerStay(engine::Collider& other) {
  OnAnyContact(other);
}

// The routine is not stopped here. Clearing the flag ends it when its current wait is over, and
// clearing the handle lets a new entry start another run straight away. If run 1 is still waiting
// when the avatar re-enters, _taking is true again but _takeRun is 2, so run 1 ends on the number.
// _giving is shared, so leaving either a model box or a boss box ends both kinds of giving.
void PlayerStackController::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("ClothBox")) {
    _takeCloth = {};
    _taking = false;
  } else if (other.CompareTag("ModelBox")) {
    _giveCloth = {};
    _giving = false;
  } else if (other.CompareTag("BossBox")) {
    _giveClothBoss = {};
    _giving = false;
  }
}

// ---- Taking -----------------------------------------------------------------------------------

engine::Routine PlayerStackController::TakeCloth(engine::ObjectRef<ClothBox> box,
                                                 std::uint32_t run) {
  _taking = true;
  while (true) {
    if (StackCount() >= Capacity()) {
      // The handle stays set: taking resumes only once the avatar has left the box and is back.
      ShowStackFull(true);
      co_return;
    }
    engine::GameObject* slot = nullptr;
    engine::MeshRenderer* slotRenderer = nullptr;
    // Searches from the bottom for the first slot whose renderer is off; slots without a renderer
    // are passed over.
    for (const auto& entry : clothList) {
      engine::MeshRenderer* r = SlotRenderer(entry.Get());
      if (r && !r->Enabled()) {
        slot = entry.Get();
        slotRenderer = r;
        break;
      }
    }
    ClothBox* from = box.Get();
    // The box is asked only once a slot is found, so no cloth leaves it without a place to go.
    ClothController* cloth = slot && from ? from->RemoveCloth() : nullptr;
    if (!cloth) {
      // No free slot, or nothing to take: the next contact in the box starts afresh, so a
      // waiting avatar picks new clothes up as they arrive.
      _takeCloth = {};
      co_return;
    }
    SetHolding(true);
    GiveLook(*slotRenderer, *cloth);
    Trigger(*cloth, kFoldId);
    // The parent is set before the flight because FlyOntoStack works in the slot's local space.
    cloth->transform().SetParent(&slot->transform());
    _stackedClothList.emplace_back(cloth);
    // Marks the slot as taken. This has to happen before the next pass, which would otherwise pick
    // the same slot again.
    slotRenderer->SetEnabled(true);
    FlyOntoStack(*cloth);
    EventManager::Get<ClothStacked>().Execute();
    if (TutorialProgress* tutorial = RunningTutorial()) tutorial->TakeCloth();

    co_await engine::WaitForSeconds(kStepWait);
    // Checked right after the wait, so an outdated run ends before it can move a cloth or clear
    // the newer run's handle.
    if (!_taking || run != _takeRun) co_return;
  }
}

void PlayerStackController::FlyOntoStack(ClothController& cloth) {
  StopFlights(cloth);
  const float d = CollectSpeed();
  engine::Transform& t = cloth.transform();
  engine::Sequence flight = engine::Sequence::Create();
  // The first leg goes to half the local offset, raised by kStackRise: from (2, 1, 4) it passes
  // (1, 3.5, 2). The second leg settles at kRestInSlot while the cloth turns upright and its mesh
  // shrinks.
  flight.Append(engine::DOLocalMove(t, t.LocalPosition() * 0.5f + glm::vec3(0, kStackRise, 0), d))
      .Append(engine::DOLocalMove(t, kRestInSlot, d))
      .Join(engine::DOLocalRotate(t, glm::vec3(0.0f), d));
  if (engine::GameObject* main = cloth.mainCloth.Get())
    flight.Join(engine::DOScale(main->transform(), kFoldedScale, d));
  flight.SetTarget(t);
}

// ---- Giving -----------------------------------------------------------------------------------

void PlayerStackController::Drop(const ClothController& cloth) {
  // A cloth that is not on the list is ignored.
  auto it = std::find(_stackedClothList.begin(), _stackedClothList.end(), &cloth);
  if (it != _stackedClothList.end()) _stackedClothList.erase(it);
}

// The caller must have dealt with the cloth's slot already, since changing the parent loses the
// link to it. The new parent is set before FlyIntoBox, whose positions are local to the box. One
// cloth fewer means there is room again, so the sign goes off.
void PlayerStackController::HandOver(ClothController& cloth, ClothBox& box) {
  Trigger(cloth, kOpenId);
  cloth.transform().SetParent(&box.transform());
  Drop(cloth);
  ShowStackFull(false);
  FlyIntoBox(cloth, box);
  EventManager::Get<ClothDropped>().Execute();
}

void PlayerStackController::FlyIntoBox(ClothController& cloth, ClothBox& box) {
  StopFlights(cloth);
  // Counted at once, so the next cloth lands on top of this one.
  box.AddNewCloth(&cloth);
  const glm::vec3 target = box.GetIncreaseV();
  const float d = CollectSpeed();
  engine::Transform& t = cloth.transform();
  engine::Sequence flight = engine::Sequence::Create();
  flight.Append(engine::DOLocalMove(t, t.LocalPosition() * 0.5f + glm::vec3(0, kBoxRise, 0), d));
  // Joined to the first leg, so the garment is back at full size before it starts to descend.
  if (engine::GameObject* main = cloth.mainCloth.Get())
    flight.Join(engine::DOScale(main->transform(), 1.0f, d));
  flight.Append(engine::DOLocalMove(t, target, d))
      .Join(engine::DOLocalRotate(t, glm::vec3(0.0f), d))
      .OnComplete([into = engine::ObjectRef<ClothBox>(&box)] {
        // Landed: a bare model dresses from its box.
        if (ClothBox* landed = into.Get()) landed->WearModel();
      });
  flight.SetTarget(t);
}

engine::Routine PlayerStackController::GiveCloth(engine::ObjectRef<ClothBox> box,
                                                 std::uint32_t run) {
  _giving = true;
  while (true) {
    // Destroyed clothes are removed first, so the entry at the back can be used without a null
    // check.
    std::erase_if(_stackedClothList, [](const auto& cloth) { return !cloth; });
    ClothBox* into = box.Get();
    if (_stackedClothList.empty() || !into) {
      SetHolding(false);
      co_return;
    }
    ClothController* top = _stackedClothList.back().Get();
    engine::Transform* slot = top->transform().Parent();
    engine::MeshRenderer* slotRenderer = SlotRenderer(slot ? &slot->gameObject() : nullptr);
    // With no slot renderer to free, the cloth is only taken off the list and this run ends; the
    // box receives nothing.
    if (!slotRenderer) {
      ShowStackFull(false);
      Drop(*top);
      co_return;
    }
    slotRenderer->SetEnabled(false);
    HandOver(*top, *into);
    if (TutorialProgress* tutorial = RunningTutorial()) tutorial->NextTutorial();

    co_await engine::WaitForSeconds(kStepWait);
    if (!_giving || run != _giveRun) co_return;
  }
}

// Works from the top down because each target slot is read from the parent of the cloth below,
// which must not have moved yet. With 4 clothes and k = 1, cloth 3 goes to cloth 2's slot, then
// cloth 2 to cloth 1's, and cloth 3's old slot is switched off. For the top cloth the loop does
// nothing and its own slot is freed. The list is left as it is: HandOver removes entry k
// afterwards.
void PlayerStackController::CloseGapAt(int k) {
  const int n = StackCount();
  // Remembered before the loop, which gives the top cloth a new parent.
  engine::Transform* topSlot = _stackedClothList.back()->transform().Parent();
  for (int i = n - 2; i >= k; --i) {
    ClothController* above = _stackedClothList[static_cast<std::size_t>(i + 1)].Get();
    engine::Transform* slot = _stackedClothList[static_cast<std::size_t>(i)]->transform().Parent();
    glm::vec3 local = above->transform().LocalPosition();
    above->transform().SetParent(slot, false);
    // Puts the cloth level with its new slot but keeps its sideways offset.
    local.y = 0.0f;
    above->transform().SetLocalPosition(local);
    if (engine::MeshRenderer* r = SlotRenderer(slot ? &slot->gameObject() : nullptr))
      GiveLook(*r, *above);
  }
  // The top slot is the one left empty (its look moved down with the clothes).
  if (engine::MeshRenderer* r = SlotRenderer(topSlot ? &topSlot->gameObject() : nullptr))
    r->SetEnabled(false);
}

engine::Routine PlayerStackController::GiveClothBoss(engine::ObjectRef<BossClothBox> box,
                                                     std::uint32_t run) {
  std::erase_if(_stackedClothList, [](const auto& cloth) { return !cloth; });
  // k is one above the next index to look at, so the search starts with the top cloth.
  int k = StackCount();
  _giving = true;
  const GameDataManager* data = GameDataManager::instance();
  // Read once per run. Without game data the mission counts as uncolored and only the cloth type
  // is compared.
  const bool colored = data && data->IsBossMissionColored();
  bool waited = false;
  while (true) {
    if (waited) {
      co_await engine::WaitForSeconds(kStepWait);
      if (!_giving || run != _giveBossRun) co_return;
      waited = false;
    }
    BossClothBox* into = box.Get();
    if (_stackedClothList.empty() || !into) {
      SetHolding(false);
      co_return;
    }
    // Every position has been looked at once, so the search ends even if unwanted clothes remain
    // on the stack.
    if (k == 0) {
      _giving = false;
      co_return;
    }
    // Steps one down, limited by the current count because the list may have shrunk during the
    // wait. With 4 clothes, k goes from 4 to 3; if that one is unwanted, to 2. After cloth 2 is
    // handed over 3 remain, and min(2, 3) - 1 gives 1.
    k = std::min(k, StackCount()) - 1;
    ClothController* c = _stackedClothList[static_cast<std::size_t>(k)].Get();
    if (!c) continue;
    // Not what the mission wants: look at the next one down at once.
    if (c->clothType != into->clothType ||
        (colored && !IsColorsSame(c->ropeColorTypeList, into->wantedColors)))
      continue;
    if (into->CheckIfCompletedIncreaseCount()) co_return;  // the mission was complete already
    engine::Transform* slot = c->transform().Parent();
    if (!SlotRenderer(slot ? &slot->gameObject() : nullptr)) {
      ShowStackFull(false);
      Drop(*c);
      co_return;
    }
    // Must come before HandOver, which gives the cloth a new parent and erases its entry, while
    // the shift needs both the old slot and the old indices.
    CloseGapAt(k);
    HandOver(*c, *into);
    // Only a hand-over costs a step of waiting; clothes that don't match are skipped without
    // delay.
    waited = true;
  }
}

}  // namespace game
