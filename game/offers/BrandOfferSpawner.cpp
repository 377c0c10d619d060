/*
 * Takes the all-machines brand offer from count-down to power-up and back. Update adds up frame
 * time until SpawnShopOfferWorker shows the visitor; OpenPopUp then picks a brand and hands this
 * object to the panel's container, and a later CheckUpgrades call starts the OfferStarted routine.
 * _isOfferGived bars a second visitor until SetIsOfferGived(false) clears it, and _isOfferTime
 * stops the clock during the power-up. Update does nothing until Start has raised startTimer.
 */
#include "game/offers/BrandOfferSpawner.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/Upgrade.h"
#include "game/core/EventBus.h"
#include "game/offers/BrandOfferManager.h"
#include "game/offers/OfferLedger.h"
#include "game/persistence/SaveManager.h"
#include "game/production/SewingMachine.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace game {

void BrandOfferSpawner::Awake() {
  // The first instance to wake keeps the slot. A later one marks itself before asking for its
  // destruction, so its other callbacks do nothing and leave the slot alone.
  if (_instance) {
    _isDuplicate = true;
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
}

void BrandOfferSpawner::OnDestroy() {
  if (!_isDuplicate && _instance == this) _instance.Reset();
}

void BrandOfferSpawner::Start() {
  if (_isDuplicate) return;
  if (const GameDataManager* data = GameDataManager::instance())
    AllMachinesBrandOfferData = data->AllMachinesBrandOfferData();
  _brandOfferManager = BrandOfferManager::Instance();
  startTimer = true;
}

void BrandOfferSpawner::Update() {
  if (_isDuplicate || !startTimer || _isOfferTime) return;
  // Its isOn flag is not consulted: the brand visitor always comes.
  const BrandOfferManager* machines = _brandOfferManager.Get();
  // Returning here pauses the clock without resetting it: 40 s gathered before a one-machine
  // power-up still count after it.
  if (!machines || machines->_isOfferTime ||
      machines->unlockedMachines < AllMachinesBrandOfferData.unlockAmountNeedForOffer)
    return;
  _time += engine::Time::DeltaTime();
  // The clock runs on while a machine offer blocks the visitor. With 60 s needed and that offer
  // cleared at 75 s, the visitor is sent in the next update.
  if (_time >= AllMachinesBrandOfferData.durationNeedForNextOffer && !_isOfferGived &&
      !machines->IsOfferGived())
    SpawnShopOfferWorker();
}

void BrandOfferSpawner::SpawnShopOfferWorker() {
  _isOfferGived = true;
  _time = 0.0f;
  if (transform().ChildCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
  OfferLedger::Offered(OfferLedger::Kind::AllMachinesBrand);
}

void BrandOfferSpawner::OpenPopUp() {
  BrandOfferManager* machines = _brandOfferManager.Get();
  _brandIndex = machines ? machines->RandomBrandTexture() : 0;
  if (machines) machines->SetCurrentBrand(_brandIndex);
  EventManager::Get<AvatarCanMove>().Execute(false);
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ShowPanel(Panel::Type::OfferBrand, false, false);
  if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
    if (UpgradesContainer* container = panel->GetUpgradesContainer())
      container->Initialize(this, _brandIndex);
}

float BrandOfferSpawner::PowerUpLeft() const {
  if (!_isOfferTime) return 0.0f;
  // The routine can resume slightly after the end time, so the difference is clamped at 0. An end
  // at 130 with game time 112.5 leaves 17.5.
  return std::max(0.0f, static_cast<float>(_powerUpEndsAt - engine::Time::GameTimeAsDouble()));
}

void BrandOfferSpawner::CheckUpgrades() {
  if (AllMachinesBrandOfferData.powerUpDuration <= 0.0f || _isOfferTime) return;
  StartRoutine(OfferStarted(updateOffer ? updateOffer->upgradeType : UpgradeType::OfferBrand,
                            objectName, AllMachinesBrandOfferData.powerUpDuration));
}

engine::Routine BrandOfferSpawner::OfferStarted(UpgradeType upgradeType, Enums::ObjectName objName,
                                                float duration) {
  _isOfferTime = true;
  _powerUpEndsAt = engine::Time::GameTimeAsDouble() + duration;
  // Being a named local, this lives in the routine's frame across the wait, so the running count
  // drops only when the routine finishes or is destroyed.
  const OfferLedger::PowerUp running(OfferLedger::Kind::AllMachinesBrand);
  if (UIManager* ui = UIManager::Instance()) ui->ReturnToPreviousPanel();
  if (BrandOfferManager* machines = _brandOfferManager.Get())
    for (const auto& ref : machines->_activeSewingMachinesList)
      if (SewingMachine* machine = ref.Get()) machine->OpenStampObj();

  co_await engine::WaitForSeconds(duration);

  _isOfferTime = false;
  SetIsOfferGived(false);
  // Looked up again, because the manager may have been destroyed during the wait.
  if (BrandOfferManager* machines = _brandOfferManager.Get())
    for (const auto& ref : machines->_activeSewingMachinesList)
      // A machine whose own brand offer runs keeps its stamp until that ends.
      if (SewingMachine* machine = ref.Get(); machine && !machine->OwnBrandOfferRunning())
        machine->CloseStampObj();
  if (SaveManager* saves = SaveManager::Instance())
    saves->ResetUpgradeLevelByUpgradeType(upgradeType, objName);
}

}  // namespace game
