#include "game/offers/ModelManager.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/balance/GameDataManager.h"
#include "game/offers/OfferLedger.h"
#include "game/offers/SavedOfferFlag.h"
#include "game/offers/ShopEventsOfferSpawner.h"
#include "game/persistence/SaveManager.h"
#include "game/shopfloor/Model.h"

namespace game {

int ModelManager::Needed() const {
  // Registration may come before this clock's first run has taken the balance entry.
  if (startTimer) return modelPowerUpData.unlockAmountNeedForOffer;
  const GameDataManager* data = GameDataManager::instance();
  return data ? data->ModelPowerUpData().unlockAmountNeedForOffer
              : ModelPowerUpDataEntry{}.unlockAmountNeedForOffer;
}

void ModelManager::AddToModelList(Model* model) {
  _activeModelList.emplace_back(model);
  unlockedModels = static_cast<int>(_activeModelList.size());
  if (unlockedModels >= Needed()) _time = 0.0f;
}

void ModelManager::Start() {
  StartRoutine(WaitForFlag());
}

engine::Routine ModelManager::WaitForFlag() {
  if (const GameDataManager* data = GameDataManager::instance())
    modelPowerUpData = data->ModelPowerUpData();
  // Until the first model offer was made on the spot, the clock waits.
  while (!SavedOfferFlag(&SaveState::isModelOffered))
    co_await engine::WaitForSeconds(kSavedFlagPollSeconds);
  startTimer = true;
}

void ModelManager::SetIsOfferGived(bool value) {
  _isOfferGived = value;
  _time = 0.0f;
  if (value) return;
  if (Model* model = _currentModel.Get())
    if (engine::GameObject* icon = model->offerPopUp.Get()) icon->SetActive(false);
}

void ModelManager::Update() {
  if (!startTimer || _isOfferTime) return;
  // A seasonal sale visitor out holds the clock, unless a model offer is out already.
  const ShopEventsOfferSpawner* sale = ShopEventsOfferSpawner::Instance();
  if (sale && sale->IsOfferGived() && !_isOfferGived) return;
  if (unlockedModels < modelPowerUpData.unlockAmountNeedForOffer) return;
  _time += engine::Time::DeltaTime();
  if (_time >= modelPowerUpData.durationNeedForNextOffer && !_isOfferGived) {
    GiveOffer();
  } else if (_time >= modelPowerUpData.offerWithdrawnDuration && _isOfferGived) {
    // Withdrawn unless the icon is gone because its panel was opened (taken or declined).
    const Model* model = _currentModel.Get();
    const engine::GameObject* icon = model ? model->offerPopUp.Get() : nullptr;
    if (icon && icon->ActiveSelf()) OfferLedger::Withdrawn(OfferLedger::Kind::Model);
    SetIsOfferGived(false);
  }
}

void ModelManager::GiveOffer() {
  _isOfferGived = true;
  _time = 0.0f;
  _currentModel =
      _activeModelList[static_cast<std::size_t>(engine::Random::Range(0, unlockedModels))];
  // The offer's level back to 0 everywhere, so its entry shows the video button again.
  if (SaveManager* saves = SaveManager::Instance())
    for (UpgradeTypeUpgradeLevelEntry& e : saves->state.inLevelSaves.upgradeTypeUpgradeLevelEntries)
      if (e.upgradeType == UpgradeType::ModelOffer) e.upgradeLevel = 0;
  if (Model* model = _currentModel.Get())
    if (engine::GameObject* icon = model->offerPopUp.Get()) {
      icon->SetActive(true);
      OfferLedger::Offered(OfferLedger::Kind::Model);
    }
}

}  // namespace game
