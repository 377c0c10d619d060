// The avatar's wallet. Money always lives in the saved progress (currentCurrencyAmount):
// every change is written at once through SaveManager::SaveMoney, which the HUD shows.
//
//   start ................. the fresh game's start money, the pad wait from the balance
//   collecting ............ "MoneyBox": one piece every takeMoneyTime, flown onto the avatar
//   waiting on a pad ...... CanPlayerFill: stand UnlockWait seconds (or stand still)
//   paying a pad .......... "UnlockBox": growing steps 10, 15, 20 … (the remainder at the end)
//   filling an ad pad ..... "UnlockBoxRewarded": 5, 10 … 105, then the pad asks for its video
//   refilling a roller .... "Roller": full steps every 4 x spendMoneyTime (or one free step)
//
// Collecting runs beside the rest. Paying and filling exclude each other through
// _givingMoney; every payment or fill chain keeps its next step in the one _spendMoney slot,
// which leaving any pad or roller cancels.
#pragma once

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class MoneyBox;
class RollerController;
class UnlockPlace;

class PlayerMoneyController : public MonoSingleton<PlayerMoneyController> {
 public:
  // The fill increment of a rewarded-ad pad.
  static constexpr float AdsIncrementAmount = 5.0f;
  // What every reset sets the payment step back to, and how much it grows per payment.
  static constexpr int kFirstStep = 10;
  static constexpr int kStepGrowth = 5;

  // The current payment step (its first value configured; every reset sets it to 10).
  int moneyBoxValue = kFirstStep;
  // Seconds between two pieces picked up from a pile.
  float takeMoneyTime = 0.08f;
  // Seconds a money piece flies (picked up or thrown).
  float moneyFlyTime = 0.25f;
  // Seconds between two payments into a pad (four times this for a roller).
  float spendMoneyTime = 0.1f;

  // Adds `amount` to the saved money, saves and shows it (MoneyGift while switched on: the
  // debug key and panel; the HUD's button).
  void TakeMoneyOnce(int amount);
  // May the avatar pay into (or fill) the pad it stands on now? Counts the wait.
  bool CanPlayerFill();

  int Money() const { return _money; }
  bool IsGivingMoney() const { return _givingMoney; }
  float WaitedTime() const { return _waitedTime; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  int SavedMoney() const;
  void SaveMoney(int money);
  void PickUp();
  void PayPad(engine::ObjectRef<UnlockPlace> pad);
  void FillPad(engine::ObjectRef<UnlockPlace> pad, float amount);
  void PayRoller(engine::ObjectRef<RollerController> roller);
  void ThrowMoney(engine::Transform& target);
  void ResetStep();

  int _money = 0;
  engine::Tween _takeMoney;
  engine::Tween _spendMoney;
  engine::ObjectRef<MoneyBox> _moneyBox;
  bool _isMoneyExist = false;
  float _waitedTime = 0.0f;
  bool _givingMoney = false;
  float _waitTime = 0.5f;
};

}  // namespace game
