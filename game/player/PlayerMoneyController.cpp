/*
 * Moves money between the avatar and the piles, pads and rollers it touches. Trigger contacts
 * start chains of delayed calls: PickUp collects note by note, while PayPad, FillPad and PayRoller
 * spend step by step, each call arming the next until a condition or the trigger exit ends it. The
 * spending chains share the _spendMoney handle, and _givingMoney keeps a pad contact from starting
 * a second chain. The save record holds the balance that counts; _money is a working copy, read
 * afresh before a payment. Flying notes are visual when paying, but when collecting the balance
 * rises as the note lands.
 */
#include "game/player/PlayerMoneyController.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/balance/GameDataManager.h"
#include "game/core/EventBus.h"
#include "game/core/PoolManager.h"
#include "game/core/SaturatingInt.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/production/RollerController.h"
#include "game/services/VibrationManager.h"
#include "game/shopfloor/MoneyBox.h"
#include "game/unlocks/UnlockPlace.h"

namespace game {

namespace {

// The chains pace the play, so they run on game time: a sped-up game pays and collects
// faster, as its physics steps and pad waits do.
constexpr bool kRealTime = false;

// Accepts null, because a note may be gone by the time its flight ends. Without a pool manager the
// note is just switched off.
void ReturnToPool(engine::GameObject* piece) {
  if (!piece) return;
  if (PoolManager* pools = PoolManager::Instance())
    pools->Despawn(Pools::Types::Money, piece);
  else
    piece->SetActive(false);
}

}  // namespace

// ---- Start and the balance --------------------------------------------------------------------

void PlayerMoneyController::OnEnable() {
  EventManager::Get<MoneyGift>().AddListener(
      engine::Delegate<int>::Bind<&PlayerMoneyController::TakeMoneyOnce>(this));
}

void PlayerMoneyController::OnDisable() {
  EventManager::Get<MoneyGift>().RemoveListener(
      engine::Delegate<int>::Bind<&PlayerMoneyController::TakeMoneyOnce>(this));
}

void PlayerMoneyController::Start() {
  _money = SavedMoney();
  SaveManager* saves = SaveManager::Instance();
  const GameDataManager* data = GameDataManager::instance();
  // A fresh game starts with the start money, once: a reload keeps what the player has (a
  // part-paid pad is not refunded), and a level without a tutorial resets nothing.
  if (saves && data && saves->state.IsFreshGame()) {
    _money = data->PlayerStartMoney();
    saves->SaveMoney(_money);
  }
  if (data) _waitTime = data->UnlockWait();
}

int PlayerMoneyController::SavedMoney() const {
  const SaveManager* saves = SaveManager::Instance();
  // Falls back to the working copy when there is no save manager, so adding and paying still work
  // then.
  return saves ? saves->state.currentCurrencyAmount : _money;
}

void PlayerMoneyController::SaveMoney(int money) {
  _money = money;
  if (SaveManager* saves = SaveManager::Instance()) saves->SaveMoney(money);
}

void PlayerMoneyController::TakeMoneyOnce(int amount) {
  // Starts from the saved balance, so a gift adds to whatever other payments have stored
  // meanwhile. SaturatingAdd replaces a plain sum because signed overflow is undefined in C++.
  SaveMoney(SaturatingAdd(SavedMoney(), amount));
}

// ---- Contacts ---------------------------------------------------------------------------------

void PlayerMoneyController::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("MoneyBox")) {
    // Arms collection; the next OnTriggerStay on a pile starts the chain and clears the flag.
    _isMoneyExist = true;
  } else if (other.CompareTag("Roller")) {
    if (auto* roller = other.gameObject().GetComponentInParent<RollerController>())
      PayRoller(roller);
  }
}

void PlayerMoneyController::OnTriggerStay(engine::Collider& other) {
  if (other.CompareTag("MoneyBox")) {
    auto* box = other.gameObject().GetComponent<MoneyBox>();
    if (!box) return;
    if (_isMoneyExist) {
      // Cleared before PickUp, or every further stay contact would call it again and take a piece
      // per physics step instead of one per takeMoneyTime.
      _isMoneyExist = false;
      _moneyBox = box;
      PickUp();
    }
    // An empty pile: collection starts again by itself when new money lands.
    if (box->PieceCount() == 0) _isMoneyExist = true;
  } else if (other.CompareTag("UnlockBox")) {
    auto* pad = other.gameObject().GetComponent<UnlockPlace>();
    if (pad && CanPlayerFill()) PayPad(pad);
  } else if (other.CompareTag("UnlockBoxRewarded")) {
    auto* pad = other.gameObject().GetComponent<UnlockPlace>();
    if (pad && CanPlayerFill() && pad->HasReward()) FillPad(pad, AdsIncrementAmount);
  }
}

void PlayerMoneyController::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("MoneyBox")) {
    _moneyBox = nullptr;
    // Stops the next pick-up only; notes already in flight still land and count.
    _takeMoney.Kill();
  } else if (other.CompareTag("UnlockBox")) {
    _spendMoney.Kill();
    _givingMoney = false;
    _waitedTime = 0.0f;
    moneyBoxValue = kFirstStep;
  } else if (other.CompareTag("UnlockBoxRewarded")) {
    _spendMoney.Kill();
    _waitedTime = 0.0f;
    _givingMoney = false;
    if (auto* pad = other.gameObject().GetComponent<UnlockPlace>()) pad->ResetFill();
  } else if (other.CompareTag("Roller")) {
    // The roller chain changes neither the wait nor the step size, so the timer is all there is to
    // stop.
    _spendMoney.Kill();
  }
}

// ---- Collecting -------------------------------------------------------------------------------

void PlayerMoneyController::PickUp() {
  _takeMoney.Kill();  // one chain per pile
  MoneyBox* box = _moneyBox.Get();
  if (!box) return;
  const MoneyBox::MoneyStruct piece = box->RemoveMoney();
  // A piece worth nothing ends the chain, as no further call is armed.
  if (piece.value <= 0) return;
  if (engine::GameObject* note = piece.money.Get()) {
    engine::Transform& t = note->transform();
    // Parented before the tween, so the local zero it flies to moves along with the walking
    // avatar.
    t.SetParent(&transform());
    engine::DOLocalMove(t, glm::vec3(0.0f), moneyFlyTime)
        .SetTarget(t)
        .OnComplete([this, self = engine::ObjectRef<PlayerMoneyController>(this),
                     money = piece.money, value = piece.value] {
          VibrationManager::Vibrate(engine::HapticKind::LightImpact);
          // The balance is read at landing, not at take-off: other notes may have landed or a pad
          // may have been paid during the flight, and a value captured earlier would undo that.
          if (self.Get()) SaveMoney(SaturatingAdd(SavedMoney(), value));
          EventManager::Get<MoneyCollected>().Execute(value);
          ReturnToPool(money.Get());
        });
  } else {
    // A piece without a note (a pile filled by hand) counts at once.
    VibrationManager::Vibrate(engine::HapticKind::LightImpact);
    SaveMoney(SaturatingAdd(SavedMoney(), piece.value));
    EventManager::Get<MoneyCollected>().Execute(piece.value);
  }
  // The delay runs from take-off, not landing, so several notes can be in the air when
  // takeMoneyTime is shorter than moneyFlyTime.
  _takeMoney = engine::Tween::DelayedCall(
      takeMoneyTime,
      [this, self = engine::ObjectRef<PlayerMoneyController>(this)] {
        if (self.Get()) PickUp();
      },
      kRealTime);
}

// ---- Pads -------------------------------------------------------------------------------------

bool PlayerMoneyController::CanPlayerFill() {
  const Player* avatar = Player::Instance();
  const PlayerJoystickMovement* movement = avatar ? avatar->PlayerJoystickMovement() : nullptr;
  // Refuses while the avatar is locked or a chain is already paying, and the wait does not advance
  // then.
  if ((movement && !movement->canMove()) || _givingMoney) return false;
  // A negative wait means no timer: paying may start once the avatar has almost stopped. A missing
  // movement component counts as standing.
  if (_waitTime < 0.0f) return !movement || movement->CurrentSpeed() < 0.1f;
  if (_waitedTime >= _waitTime) return true;
  // The check itself advances the wait, so it relies on being called once per physics step from
  // OnTriggerStay. With a wait of 0.5 and steps of 0.02 seconds, about 25 calls return false
  // before one returns true.
  _waitedTime += engine::Time::FixedDeltaTime();
  return false;
}

void PlayerMoneyController::ResetStep() {
  // Ends a pad chain from within: the wait starts over, the step is small again, and a stay
  // contact may begin a new chain.
  _waitedTime = 0.0f;
  moneyBoxValue = kFirstStep;
  _givingMoney = false;
}

void PlayerMoneyController::PayPad(engine::ObjectRef<UnlockPlace> padRef) {
  // Set on entry so that stay contacts between two payments do not start a parallel chain.
  _givingMoney = true;
  _money = SavedMoney();
  UnlockPlace* pad = padRef.Get();
  if (!pad) {
    ResetStep();
    return;
  }
  // The last payment is the remainder once one more step would reach it.
  const int due = moneyBoxValue + kStepGrowth >= pad->GetCost() ? pad->GetCost() : moneyBoxValue;
  // The amount due can exceed the step, as 14 does a step of 10, so the balance is checked against
  // both.
  if (_money < moneyBoxValue || _money < due || !pad->CanGiveMoney()) {
    // MoneyShort is raised only when the pad would still take money; a pad that refuses ends the
    // chain quietly.
    if (pad->CanGiveMoney()) EventManager::Get<MoneyShort>().Execute();
    ResetStep();
    return;
  }
  // Grows after the amount due is fixed, so it affects the next payment: 10, then 15, then 20 with
  // a growth of 5.
  moneyBoxValue += kStepGrowth;
  _money -= due;
  pad->ChangeValue(due);
  ThrowMoney(pad->transform());
  SaveMoney(_money);
  // The pad travels as a reference and is looked up again on the next call, because it may be
  // destroyed during the delay.
  _spendMoney = engine::Tween::DelayedCall(
      spendMoneyTime,
      [this, self = engine::ObjectRef<PlayerMoneyController>(this), padRef] {
        if (self.Get()) PayPad(padRef);
      },
      kRealTime);
}

void PlayerMoneyController::FillPad(engine::ObjectRef<UnlockPlace> padRef, float amount) {
  _givingMoney = true;
  if (UnlockPlace* pad = padRef.Get()) pad->FillAd(amount);
  // Tested after the fill, so the pad also receives the first amount above 100. With an increment
  // of 30 the calls pass 30, 60, 90 and 120, then the chain ends.
  if (amount > 100.0f || !padRef.Get()) {
    _waitedTime = 0.0f;
    _givingMoney = false;
    _spendMoney.Kill();
    return;
  }
  _spendMoney = engine::Tween::DelayedCall(
      spendMoneyTime,
      [this, self = engine::ObjectRef<PlayerMoneyController>(this), padRef, amount] {
        // The amount passed on is the running total, not the increment.
        if (self.Get()) FillPad(padRef, amount + AdsIncrementAmount);
      },
      kRealTime);
}

// ---- Rollers ----------------------------------------------------------------------------------

void PlayerMoneyController::PayRoller(engine::ObjectRef<RollerController> rollerRef) {
  RollerController* roller = rollerRef.Get();
  if (!roller || roller->IsInfiniteRope()) return;
  _money = SavedMoney();
  // A step at most, and never more than is left: the last step takes the remainder, as on
  // the pads (a full step would be charged for nothing and overfill the spool).
  const int due = std::min(moneyBoxValue, std::max(roller->RefillValue(), 0));
  if (roller->CanRefillFree()) {
    // One free step per entry.
    roller->Payment(due);
    return;
  }
  if (roller->RefillValue() <= 0 || _money < moneyBoxValue) return;
  _money -= due;
  ThrowMoney(roller->transform());
  roller->Payment(due);
  SaveMoney(_money);
  // Runs at a quarter of the pads' pace, and moneyBoxValue does not grow here, so the steps stay
  // equal until the remainder.
  _spendMoney = engine::Tween::DelayedCall(
      4.0f * spendMoneyTime,
      [this, self = engine::ObjectRef<PlayerMoneyController>(this), rollerRef] {
        if (self.Get()) PayRoller(rollerRef);
      },
      kRealTime);
}

// ---- The visual piece -------------------------------------------------------------------------

void PlayerMoneyController::ThrowMoney(engine::Transform& target) {
  VibrationManager::Vibrate(engine::HapticKind::LightImpact);
  PoolManager* pools = PoolManager::Instance();
  // Without a pool or a note the payment still stands, since the balance is handled by the
  // callers.
  if (!pools) return;
  engine::GameObject* piece =
      pools->Spawn(Pools::Types::Money, transform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!piece) return;
  engine::Transform& t = piece->transform();
  t.SetParent(&target);
  engine::DOLocalMove(t, glm::vec3(0.0f), moneyFlyTime)
      .SetTarget(t)
      .OnComplete(
          [note = engine::ObjectRef<engine::GameObject>(piece)] { ReturnToPool(note.Get()); });
}

}  // namespace game
