/*
 * Takes a floor pad from its restored price to the moment its content stands open. Start works out
 * the full and the remaining price and draws the ring from their ratio. Money then lowers the
 * remainder through ChangeValue, while a rewarded pad polls for a video and asks to play one when
 * FillAd runs past 100. Both routes save the unlocked status first and then call Unlock, which
 * Start also calls for a pad saved as open.
 */
#include "game/unlocks/UnlockPlace.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/core/EnumNames.h"
#include "game/core/EventBus.h"
#include "game/persistence/SaveManager.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/services/GameAdvertisementManager.h"
#include "game/services/Tundrel.h"
#include "game/services/VibrationManager.h"
#include "game/shopfloor/Model.h"

namespace game {

namespace {

using Enums::UnlockType;

void CanMove(bool canMove) {
  EventManager::Get<AvatarCanMove>().Execute(canMove);
}

}  // namespace

std::optional<int> UnlockPlace::PriceOf(UnlockType type, Enums::ObjectName name, int level) {
  const GameDataManager* data = GameDataManager::instance();
  if (!data) return std::nullopt;
  return data->PadPrice(type, name, level);
}

// ---- Start ------------------------------------------------------------------------------------

void UnlockPlace::Start() {
  // Looked up before the restore, because Unlock may already run inside Start for a saved pad and
  // needs this reference to switch the trigger off.
  _collider = gameObject().GetComponent<engine::Collider>();
  const int level = LevelUpgradesController::LevelOf(*this);
  // A price the balance does not give is refused when the level is read; only a pad built
  // by hand can get here without one, and it costs nothing.
  _totalValue = _cost = PriceOf(unlockType, objectName, level).value_or(0);

  // Restore: the saved remaining price (0: nothing saved, the full price).
  SaveManager* saves = SaveManager::Instance();
  int saved = saves ? saves->GetUnlockPlaceCostByUpgradeType(unlockType, objectName) : 0;
  // A save can disagree with the balance tables, for example after a price was lowered. With a
  // full price of 500, a saved 650 becomes 500, and a saved -20 becomes 0, which the next step
  // reads as nothing saved, so the full 500 is due again.
  if (saved < 0 || saved > _totalValue) {
    const int clamped = std::clamp(saved, 0, _totalValue);
    engine::Log::Warn("unlock pad {}/{}: saved remaining price {} is outside 0 … {}; using {}",
                      EnumName(unlockType), EnumName(objectName), saved, _totalValue,
                      clamped == 0 ? _totalValue : clamped);
    saved = clamped;
  }
  if (saved != 0) _cost = saved;
  if (saves && saves->GetUnlockPlaceStatueByUpgradeType(unlockType, objectName) == 1) Unlock(true);

  // The ring, single precision as saved.
  if (isRewarded)
    SetArc(360.0f);
  else
    SetArc(_totalValue > 0 ? static_cast<float>(_cost) * 360.0f / static_cast<float>(_totalValue)
                           : 0.0f);

  if (isRewarded) {
    gameObject().SetTag("UnlockBoxRewarded");
    if (engine::WorldText* text = valueTxt.Get()) text->gameObject().SetActive(false);
    if (engine::GameObject* icon = moneyIcon.Get()) icon->SetActive(false);
    StartRoutine(AdCheck());
  } else {
    ShowCost();
  }
}

void UnlockPlace::SetArc(float degrees) {
  if (engine::MeshRenderer* ring = fillSprite.Get())
    ring->material().SetFloat(kArcProperty, degrees);
}

float UnlockPlace::Arc() const {
  const engine::MeshRenderer* ring = fillSprite.Get();
  return ring ? ring->DrawMaterial().GetFloat(kArcProperty, 360.0f) : 360.0f;
}

void UnlockPlace::ShowCost() {
  if (engine::WorldText* text = valueTxt.Get()) text->text = std::to_string(_cost);
}

// ---- Paying -----------------------------------------------------------------------------------

void UnlockPlace::ChangeValue(int money) {
  // With a full price of 200 and 50 left, paying 20 leaves 30: the text shows 30, the ring 30 *
  // 360 / 200 = 54 degrees, and PadPaying reports 1 - 30 / 200 = 0.85.
  _cost -= money;
  ShowCost();
  SetArc(_totalValue > 0 ? static_cast<float>(_cost) * 360.0f / static_cast<float>(_totalValue)
                         : 0.0f);
  SaveManager* saves = SaveManager::Instance();
  // Saved on each payment, so a half-paid pad keeps its progress. An exact last payment stores 0,
  // which Start would take for nothing saved; the unlocked status written further down is what
  // marks the pad as open.
  if (saves) saves->SetUnlockCost(unlockType, objectName, _cost);
  if (money > 0 && _totalValue > 0)
    EventManager::Get<PadPaying>().Execute(
        std::clamp(1.0f - static_cast<float>(_cost) / static_cast<float>(_totalValue), 0.0f, 1.0f));
  if (_cost > 0) return;
  if (_cost < 0) engine::Log::Error("Fazla para harcandı Value: {}", _cost);
  _cost = 0;
  if (saves) saves->UnlockPlaceByUnlockType(unlockType, objectName);
  if (unlockType == UnlockType::SewingMachine)
    EventManager::Get<SewingMachinePadPaid>().Execute(saves && saves->state.isTutorialPassed);
  EventManager::Get<PadOpened>().Execute();
  Unlock(true);
}

// ---- Rewarded pads ----------------------------------------------------------------------------

engine::Routine UnlockPlace::AdCheck() {
  // The loop ends once OnRewardedReady has set the flag. The first question goes out at once,
  // later ones 10 seconds apart, and a missing ad manager counts as not ready, so the spinner
  // still shows.
  while (!_hasReward) {
    if (GameAdvertisementManager* ads = GameAdvertisementManager::Instance())
      ads->HasRewarded(engine::Delegate<>::Bind<&UnlockPlace::OnRewardedReady>(this),
                       engine::Delegate<>::Bind<&UnlockPlace::OnRewardedNotReady>(this));
    else
      OnRewardedNotReady();
    co_await engine::WaitForSeconds(kAdCheckInterval);
  }
}

void UnlockPlace::OnRewardedReady() {
  if (_hasReward) return;
  _hasReward = true;
  if (engine::GameObject* icon = adIcon.Get()) icon->SetActive(true);
  _adsLoadSpin.Kill();
  if (engine::GameObject* spinner = loadingSprite.Get()) spinner->SetActive(false);
}

void UnlockPlace::OnRewardedNotReady() {
  // An active spin means the waiting look is already on; without this check each further negative
  // answer would start another endless rotation on the same spinner.
  if (_hasReward || _adsLoadSpin.IsActive()) return;
  engine::GameObject* spinner = loadingSprite.Get();
  if (!spinner) return;
  spinner->SetActive(true);
  if (engine::GameObject* icon = adIcon.Get()) icon->SetActive(false);
  // 100 degrees about its forward axis every second, adding up for ever.
  _adsLoadSpin = engine::DOLocalRotate(spinner->transform(), {0.0f, 0.0f, 100.0f}, 1.0f,
                                       engine::RotateMode::FastBeyond360)
                     .SetRelative()
                     .SetLoops(-1, engine::LoopType::Incremental)
                     .SetEase(engine::Ease::Linear);
}

void UnlockPlace::FillAd(float ratio) {
  // A ratio of 25 leaves 75, drawn as 270 degrees. At 100 the ring is empty but nothing is asked
  // yet; the next step, 105, gives -5, drawn as 0, and starts the request. The flag is set first,
  // so further steps in the same visit cannot ask twice.
  const float left = 100.0f - ratio;
  SetArc(std::max(left, 0.0f) * 3.6f);
  if (left >= 0.0f || _showedAd) return;
  _showedAd = true;
  ShowAd();
}

// Freezes the avatar before asking for a video. Each way out below has to free it again: no ad
// manager, no video ready, the pad gone, the video watched or closed early. A new exit without
// CanMove(true) would leave the avatar stuck.
void UnlockPlace::ShowAd() {
  CanMove(false);
  GameAdvertisementManager* ads = GameAdvertisementManager::Instance();
  const auto noVideo = [] {
    CanMove(true);
    engine::Log::Debug("No rewarded");
  };
  if (!ads) {
    noVideo();
    return;
  }
  // The actions are bound to this pad: an answer after the pad is gone only frees the avatar.
  const engine::ObjectRef<UnlockPlace> self(this);
  ads->HasRewarded(
      [self] {
        GameAdvertisementManager* manager = GameAdvertisementManager::Instance();
        if (!manager || !self) {
          CanMove(true);
          return;
        }
        manager->ShowRewarded(
            [self] {
              CanMove(true);
              if (UnlockPlace* pad = self.Get()) pad->OnRewardedWatched();
            },
            [] {
              CanMove(true);
              engine::Log::Debug("User exit Ads");
            });
      },
      noVideo);
}

// The reward path skips ChangeValue, so it has to save the unlocked status itself. Passing false
// to Unlock brings the burst, the overshooting scale-in and the analytics event.
void UnlockPlace::OnRewardedWatched() {
  VibrationManager::Vibrate(engine::HapticKind::Success);
  if (SaveManager* saves = SaveManager::Instance())
    saves->UnlockPlaceByUnlockType(unlockType, objectName);
  if (engine::Collider* trigger = _collider.Get()) trigger->SetEnabled(false);
  Unlock(false);
}

void UnlockPlace::ResetFill() {
  SetArc(360.0f);
  // The avatar left: a video that was not ready or was closed early is asked for again when it
  // steps back on (while it stands on, the ring running down again asks nothing).
  _showedAd = false;
}

// ---- Opening ----------------------------------------------------------------------------------

void UnlockPlace::Unlock(bool isLevelLoad) {
  // The children are found by position, so their order in the prefab matters. Both are optional: a
  // pad with no children still goes through the steps below and is disabled at once instead of
  // after the scale-in.
  engine::Transform& t = transform();
  engine::GameObject* inside = t.ChildCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
  if (inside) inside->SetActive(true);
  if (t.ChildCount() > 1) t.GetChild(1)->gameObject().SetActive(false);
  if (engine::MeshRenderer* area = upgradeAreaMeshRenderer.Get()) {
    area->gameObject().SetActive(true);
    area->SetEnabled(true);
  }
  if (engine::Collider* trigger = _collider.Get()) trigger->SetEnabled(false);

  if (!isLevelLoad)
    if (engine::ParticleSystem* burst = openBurst.Get()) burst->Play(t.Position());
  if (inside) {
    // Shows up from nothing; the pad's work is done once it stands. Paid off now, it
    // bounces in (past its size and back); restored at a load it simply grows.
    inside->transform().SetLocalScale(glm::vec3(0.0f));
    // Nothing below waits for this tween, so UnlockModel and UnlockSewing go out while the object
    // has only begun to grow. The pad is held by reference because it may be destroyed before the
    // 0.3 seconds are over.
    engine::DOScale(inside->transform(), 1.0f, kScaleInTime)
        .SetEase(isLevelLoad ? engine::Ease::OutQuad : engine::Ease::OutBack)
        .OnComplete([self = engine::ObjectRef<UnlockPlace>(this)] {
          // Standing at full size, its solids are cut out of the walkable floor.
          EventManager::Get<NavObstaclesChanged>().Execute();
          if (UnlockPlace* pad = self.Get()) pad->SetEnabled(false);
        });
  } else {
    SetEnabled(false);
  }

  // Stays null for an unlock type without a case. Such a pad has already opened by then; it is
  // logged as an error and sends no analytics event.
  const char* eventName = nullptr;
  switch (unlockType) {
    case UnlockType::Model:
      eventName = "model_unlocked";
      // Listeners get null when the pad has no child or no model is found under it.
      EventManager::Get<UnlockModel>().Execute(inside ? inside->GetComponentInChildren<Model>(true)
                                                      : nullptr);
      break;
    case UnlockType::SewingMachine:
      eventName = "sewing_machine_unlocked";
      if (SewingMachine* machine = gameObject().GetComponentInChildren<SewingMachine>(true)) {
        EventManager::Get<UnlockSewing>().Execute(machine);
        machine->objectName = objectName;
      }
      break;
    case UnlockType::Rope:
      eventName = "rope_unlocked";
      if (inside)
        if (RollerController* roller = inside->GetComponentInChildren<RollerController>(true))
          roller->objectName = objectName;
      break;
    case UnlockType::PlayerUpgrade:
      eventName = "stats_room_unlocked";
      break;
    case UnlockType::WorkerUpgrade:
      eventName = "hr_room_unlocked";
      break;
  }
  if (!eventName) {
    engine::Log::Error("unlock pad {}: unlock type {} is not one a pad opens", EnumName(objectName),
                       static_cast<int>(unlockType));
    return;
  }
  if (isLevelLoad) return;
  const SaveManager* saves = SaveManager::Instance();
  const int levelCounter = saves ? saves->state.levelCounter : 0;
  const int area = saves ? saves->state.inLevelSaves.stageCounter : 0;
  Tundrel::Event(eventName, levelCounter,
                 Params::New().Set("area", area).Set("name", EnumName(objectName)));
}

}  // namespace game
