/*
 * Times the endless-rope offer, with WaitForFlag releasing the clock and Update switching between
 * giving and clearing. Unlike the value boost, it asks for no minimum number of rollers; an empty
 * candidate list simply costs another full count-down. Both offers share a roller's ropeOfferType,
 * which is how each avoids a roller the other has marked.
 */
#include "game/offers/RopeOfferValueInfinite.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/balance/GameDataManager.h"
#include "game/offers/OfferLedger.h"
#include "game/offers/SavedOfferFlag.h"
#include "game/production/RollerController.h"

namespace game {

void RopeOfferValueInfinite::AddToRopeList(RollerController* roller) {
  _activeRopeList.emplace_back(roller);
}

void RopeOfferValueInfinite::Start() {
  StartRoutine(WaitForFlag());
}

engine::Routine RopeOfferValueInfinite::WaitForFlag() {
  // The flag is tested before the first wait, so a save that already has it starts the clock
  // without a polling delay.
  while (!SavedOfferFlag(&SaveState::isInfiniteRopeOffered))
    co_await engine::WaitForSeconds(kSavedFlagPollSeconds);
  _startTimer = true;
}

void RopeOfferValueInfinite::SetIsOfferGived(bool value) {
  _isOfferGived = value;
  _time = 0.0f;
  if (value) return;
  if (RollerController* roller = _currentRope.Get()) {
    if (engine::GameObject* icon = roller->offerPopUp.Get()) icon->SetActive(false);
    // A roller whose other offer came meanwhile keeps that one.
    if (roller->ropeOfferType == RollerController::RopeOfferType::Infinite)
      roller->ropeOfferType = RollerController::RopeOfferType::None;
  }
}

void RopeOfferValueInfinite::Update() {
  if (!_startTimer || isOfferTime) return;
  const GameDataManager* data = GameDataManager::instance();
  const YarnInfiniteDataEntry settings = data ? data->YarnInfiniteData() : YarnInfiniteDataEntry{};
  _time += engine::Time::DeltaTime();
  // The _isOfferGived test picks the phase: without an offer the clock runs towards giving one,
  // with an offer towards clearing it.
  if (_time >= settings.durationNeedForNextOffer && !_isOfferGived) {
    GiveOffer();
  } else if (_time >= settings.offerWithdrawnDuration && _isOfferGived) {
    const RollerController* roller = _currentRope.Get();
    const engine::GameObject* icon = roller ? roller->offerPopUp.Get() : nullptr;
    if (icon && icon->ActiveSelf()) OfferLedger::Withdrawn(OfferLedger::Kind::InfiniteRope);
    SetIsOfferGived(false);
  }
}

void RopeOfferValueInfinite::GiveOffer() {
  std::vector<RollerController*> candidates;
  // Destroyed rollers stay in the list as empty references and are skipped here, along with those
  // already endless or marked with an offer.
  for (const auto& ref : _activeRopeList)
    if (RollerController* roller = ref.Get();
        roller && !roller->IsInfiniteRope() &&
        roller->ropeOfferType == RollerController::RopeOfferType::None)
      candidates.push_back(roller);
  // Reset before the empty check, so a failed search is not repeated on the next frame.
  _time = 0.0f;
  if (candidates.empty()) return;
  _isOfferGived = true;
  RollerController* roller = candidates[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(candidates.size())))];
  // Remembered so that SetIsOfferGived(false) can find the icon and mark to remove.
  _currentRope = roller;
  roller->ropeOfferType = RollerController::RopeOfferType::Infinite;
  if (engine::GameObject* icon = roller->offerPopUp.Get()) icon->SetActive(true);
  OfferLedger::Offered(OfferLedger::Kind::InfiniteRope);
}

}  // namespace game
