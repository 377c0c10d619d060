/*
 * Times the value-boost offer and moves it between rollers. WaitForFlag releases the clock, Update
 * lets it run, GiveOffer marks one free roller and shows its icon, and SetIsOfferGived(false)
 * undoes both marks. One clock serves both phases: it goes back to zero when an offer is given and
 * again when it is cleared, so each limit is measured from its own start.
 */
#include "game/offers/RopeOfferValueIncrease.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/balance/GameDataManager.h"
#include "game/offers/OfferLedger.h"
#include "game/offers/SavedOfferFlag.h"
#include "game/persistence/SaveManager.h"
#include "game/production/RollerController.h"

namespace game {

namespace {

// Read afresh at each use, not stored, so rollers may register before Start has run. Without a
// data manager the entry's default values apply.
YarnPowerUpDataEntry Settings() {
  const GameDataManager* data = GameDataManager::instance();
  return data ? data->YarnPowerUpData() : YarnPowerUpDataEntry{};
}

}  // namespace

void RopeOfferValueIncrease::AddToRopeList(RollerController* roller) {
  _activeRopeList.emplace_back(roller);
  unlockedRopes = static_cast<int>(_activeRopeList.size());
  if (unlockedRopes >= Settings().unlockAmountNeedForOffer) _time = 0.0f;
}

void RopeOfferValueIncrease::Start() {
  StartRoutine(WaitForFlag());
}

engine::Routine RopeOfferValueIncrease::WaitForFlag() {
  while (!SavedOfferFlag(&SaveState::isRopeOffered))
    co_await engine::WaitForSeconds(kSavedFlagPollSeconds);
  _startTimer = true;
}

void RopeOfferValueIncrease::SetIsOfferGived(bool value) {
  _isOfferGived = value;
  _time = 0.0f;
  if (value) return;
  if (RollerController* roller = _currentRope.Get()) {
    if (engine::GameObject* icon = roller->offerPopUp.Get()) icon->SetActive(false);
    // Makes the roller a candidate again, since GiveOffer only considers rollers of type None.
    roller->ropeOfferType = RollerController::RopeOfferType::None;
  }
}

void RopeOfferValueIncrease::Update() {
  const YarnPowerUpDataEntry settings = Settings();
  if (!_startTimer || valueIncreaseOn || unlockedRopes < settings.unlockAmountNeedForOffer) return;
  _time += engine::Time::DeltaTime();
  // With limits of 60 and 20, the offer appears at 60 s, the clock drops to 0, and the offer is
  // cleared 20 s later.
  if (_time >= settings.durationNeedForNextOffer && !_isOfferGived) {
    GiveOffer();
  } else if (_time >= settings.offerWithdrawnDuration && _isOfferGived) {
    const RollerController* roller = _currentRope.Get();
    const engine::GameObject* icon = roller ? roller->offerPopUp.Get() : nullptr;
    // Only an icon still showing counts as withdrawn; a hidden one means the offer was already
    // dealt with, yet the state is cleared either way.
    if (icon && icon->ActiveSelf()) OfferLedger::Withdrawn(OfferLedger::Kind::RopeValue);
    SetIsOfferGived(false);
  }
}

void RopeOfferValueIncrease::GiveOffer() {
  std::vector<RollerController*> candidates;
  for (const auto& ref : _activeRopeList)
    if (RollerController* roller = ref.Get();
        roller && roller->ropeOfferType == RollerController::RopeOfferType::None)
      candidates.push_back(roller);
  _time = 0.0f;
  // No roller free for it: the count-down starts again.
  if (candidates.empty()) return;
  _isOfferGived = true;
  RollerController* roller = candidates[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(candidates.size())))];
  _currentRope = roller;
  roller->ropeOfferType = RollerController::RopeOfferType::IncreaseValue;
  // Entries are matched by type alone, so the RopeOffer level goes back to 0 for whichever object
  // holds one.
  if (SaveManager* saves = SaveManager::Instance())
    for (UpgradeTypeUpgradeLevelEntry& e : saves->state.inLevelSaves.upgradeTypeUpgradeLevelEntries)
      if (e.upgradeType == UpgradeType::RopeOffer) e.upgradeLevel = 0;
  if (engine::GameObject* icon = roller->offerPopUp.Get()) icon->SetActive(true);
  OfferLedger::Offered(OfferLedger::Kind::RopeValue);
}

}  // namespace game
