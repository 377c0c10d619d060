#include "game/workers/PlayerUpgradesWorker.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/balance/Upgrade.h"
#include "game/core/EnumNames.h"
#include "game/core/EventBus.h"
#include "game/ui/UIManager.h"
#include "game/workers/OfferWorker.h"
#include "game/workers/WorkerSpawner.h"

namespace game {

namespace {

// upgradeValues[level], or nothing when the upgrade is missing or its list has no such level
// (a saved level beyond a shorter list): the number in use then stays, and the fault is
// logged rather than read out of bounds.
const float* ValueAt(const std::shared_ptr<Upgrade>& upgrade, int level) {
  if (!upgrade) return nullptr;
  if (level < 0 || level >= static_cast<int>(upgrade->upgradeValues.size())) {
    engine::Log::Error("PlayerUpgradesWorker: {} has no value for level {} ({} values)",
                       EnumName(upgrade->upgradeType), level, upgrade->upgradeValues.size());
    return nullptr;
  }
  return &upgrade->upgradeValues[static_cast<std::size_t>(level)];
}

}  // namespace

void PlayerUpgradesWorker::Start() {
  ApplyNumbers(false);
}

void PlayerUpgradesWorker::CheckUpgrades() {
  ApplyNumbers(true);
}

void PlayerUpgradesWorker::ApplyNumbers(bool afterPurchase) {
  if (updateHire) _hireLevel = updateHire->GetCurrentLevel(objectName);
  if (updateCapacity) _capacityLevel = updateCapacity->GetCurrentLevel(objectName);
  if (updateSpeed) _speedLevel = updateSpeed->GetCurrentLevel(objectName);
  int newHire = _hire;
  if (const float* v = ValueAt(updateHire, _hireLevel)) newHire = static_cast<int>(std::floor(*v));
  if (afterPurchase && newHire > _hire)
    if (OfferWorker* seeker = offerWorker.Get()) {
      // Hired from the job seeker's popup: the new worker takes the job seeker's place.
      const glm::vec3 at = seeker->transform().Position();
      if (WorkerSpawner* spawner = workerSpawner.Get())
        spawner->ChangeWorkerToOfferWorker(_hire, at);
      SendJobSeekerAway();
    }
  _hire = newHire;
  if (const float* v = ValueAt(updateCapacity, _capacityLevel))
    _capacity = static_cast<int>(std::floor(*v));
  if (const float* v = ValueAt(updateSpeed, _speedLevel)) _speed = *v;
  if (WorkerSpawner* spawner = workerSpawner.Get())
    spawner->SpawnAndChange(_hire, _capacity, _speed);
}

void PlayerUpgradesWorker::WorkerDeclined() {
  if (!offerWorker) return;
  SendJobSeekerAway();
}

void PlayerUpgradesWorker::SendJobSeekerAway() {
  // The popup is closed only while it is the one on top: the decline path of its entry has
  // already gone back, and a second step back would close what lies under it.
  if (UIManager* ui = UIManager::Instance(); ui && ui->TopPanelType() == Panel::Type::HireMePopup)
    ui->ReturnToPreviousPanel();
  EventManager::Get<AvatarCanMove>().Execute(true);
  if (OfferWorker* seeker = offerWorker.Get()) engine::Destroy(&seeker->gameObject());
  if (WorkerSpawner* spawner = workerSpawner.Get()) spawner->StartCountDown();
  offerWorker.Reset();
}

}  // namespace game
