/*
 * Runs the seasonal sale: a clock sends the visitor, the popup shows the sale whose turn it is,
 * and a timed power-up sets the models burning. Ready() gates the clock on the balance entry and
 * on the ModelManager, whose own offers also block the visitor; that manager in turn holds its
 * clock while this visitor is out. OpenPopUp must come before CheckUpgrades when updateOffer is
 * unset, because it records which sale's upgrade is to be reset. The position in the turn lives in
 * the save record, so it carries over between sessions.
 */
#include "game/offers/ShopEventsOfferSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/Upgrade.h"
#include "game/core/EventBus.h"
#include "game/offers/ModelManager.h"
#include "game/offers/OfferLedger.h"
#include "game/persistence/SaveManager.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/Model.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Types without a case of their own, BlackFriday among them, map to the BlackFriday upgrade.
UpgradeType SaleUpgradeOf(Panel::Type type) {
  switch (type) {
    case Panel::Type::SummerSale:
      return UpgradeType::SummerSale;
    case Panel::Type::WınterSale:
      return UpgradeType::WinterSale;
    case Panel::Type::PrideMonth:
      return UpgradeType::PrideMonthSale;
    default:
      return UpgradeType::BlackFriday;
  }
}

// Switches both effects of the sale on or off for every registered model that still exists: the
// flag on its customer line and its fire. A model lacking either part just goes without it.
void BurnModels(ModelManager* manager, bool on) {
  if (!manager) return;
  for (const auto& ref : manager->_activeModelList)
    if (Model* model = ref.Get()) {
      if (CustomerLine* line = model->gameObject().GetComponentInChildren<CustomerLine>(true))
        line->MarauderCustomer = on;
      if (engine::ParticleSystem* fire = model->modelFireParticle.Get()) {
        if (on)
          fire->Play();
        else
          fire->Stop();
      }
    }
}

}  // namespace

std::vector<Panel::Type> ShopEventsOfferSpawner::DefaultTypes() {
  return {Panel::Type::BlackFriday, Panel::Type::SummerSale, Panel::Type::WınterSale,
          Panel::Type::PrideMonth};
}

void ShopEventsOfferSpawner::Awake() {
  // Only the first instance takes the slot; the mark keeps a later one idle and stops its
  // OnDestroy from emptying a slot it does not own.
  if (_instance) {
    _isDuplicate = true;
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
}

void ShopEventsOfferSpawner::OnDestroy() {
  if (!_isDuplicate && _instance == this) _instance.Reset();
}

void ShopEventsOfferSpawner::Start() {
  if (_isDuplicate) return;
  // OpenPopUp indexes this list and falls back to entry 0, so it must hold at least one entry.
  if (types.empty()) {
    // An empty turn would leave no sale to show: the game's own turn stands in.
    engine::Log::Warn(
        "ShopEventsOfferSpawner: the sale list \"types\" is empty; using the built-in turn");
    types = DefaultTypes();
  }
  StartRoutine(Starting());
}

engine::Routine ShopEventsOfferSpawner::Starting() {
  _modelManager = ModelManager::Instance();
  if (const GameDataManager* data = GameDataManager::instance())
    shopEventData = data->ShopEventData();
  // Even a zero wait suspends the routine, so the clock is released only once it resumes.
  co_await engine::WaitForSeconds(0.0f);
  startTimer = true;
}

bool ShopEventsOfferSpawner::Ready() const {
  if (!startTimer || !shopEventData.isOn || _isOfferTime) return false;
  const ModelManager* models = _modelManager.Get();
  // Without a ModelManager the sale stays idle, as there are no models to count or burn.
  return models && !models->_isOfferTime &&
         models->unlockedModels >= shopEventData.unlockAmountNeedForOffer;
}

void ShopEventsOfferSpawner::Update() {
  // While Ready() is false the clock keeps its value and later goes on from there.
  if (_isDuplicate || !Ready()) return;
  _time += engine::Time::DeltaTime();
  const ModelManager* models = _modelManager.Get();
  // A model offer delays the visitor but not the clock, so an overdue sale follows as soon as that
  // offer is cleared.
  if (_time >= shopEventData.durationNeedForNextOffer && !_isOfferGived &&
      !(models && models->IsOfferGived()))
    SpawnShopOfferWorker();
}

void ShopEventsOfferSpawner::SpawnShopOfferWorker() {
  _isOfferGived = true;
  _time = 0.0f;
  if (transform().ChildCount() > 0) transform().GetChild(0)->gameObject().SetActive(true);
  OfferLedger::Offered(OfferLedger::Kind::Sale);
}

void ShopEventsOfferSpawner::OpenPopUp() {
  EventManager::Get<AvatarCanMove>().Execute(false);
  SaveManager* saves = SaveManager::Instance();
  const int count = static_cast<int>(types.size());
  int index = saves ? saves->state.shopEventOfferIndex : 0;
  // A saved index from a longer turn (or a damaged record) starts the turn again.
  if (index < 0 || index >= count) index = 0;
  const Panel::Type type = types[static_cast<std::size_t>(index)];
  // Kept for CheckUpgrades, which may run well after the saved index has moved on.
  _currentSaleType = SaleUpgradeOf(type);
  if (UIManager* ui = UIManager::Instance()) {
    ui->ShowPanel(type, false, false);
    if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
      if (UpgradesContainer* container = panel->GetUpgradesContainer()) container->Initialize(this);
  }
  if (saves) {
    // The turn advances when the popup opens, whether or not the sale is taken. With four types,
    // index 2 leads to 3 and 3 back to 0.
    saves->state.shopEventOfferIndex = index + 1 >= count ? 0 : index + 1;
    saves->Save();
  }
}

float ShopEventsOfferSpawner::PowerUpLeft() const {
  if (!_isOfferTime) return 0.0f;
  // Clamped because the end time can pass shortly before the routine resumes and clears
  // _isOfferTime.
  return std::max(0.0f, static_cast<float>(_powerUpEndsAt - engine::Time::GameTimeAsDouble()));
}

void ShopEventsOfferSpawner::CheckUpgrades() {
  // A duration of zero or less turns the power-up off, and a call during a running one is ignored,
  // so sales do not stack or extend.
  if (shopEventData.powerUpDuration <= 0.0f || _isOfferTime) return;
  StartRoutine(OfferStarted(updateOffer ? updateOffer->upgradeType : _currentSaleType, objectName,
                            shopEventData.powerUpDuration));
}

engine::Routine ShopEventsOfferSpawner::OfferStarted(UpgradeType upgradeType,
                                                     Enums::ObjectName objName, float duration) {
  _isOfferTime = true;
  _powerUpEndsAt = engine::Time::GameTimeAsDouble() + duration;
  // Held across the wait, so the ledger credits time and money to the sale until this routine ends
  // or is destroyed.
  const OfferLedger::PowerUp running(OfferLedger::Kind::Sale);
  if (UIManager* ui = UIManager::Instance()) ui->ReturnToPreviousPanel();
  ModelManager* manager = _modelManager.Get();
  BurnModels(manager, true);
  if (manager)
    if (engine::ParticleSystem* fire = manager->fireParticle.Get()) fire->Play();

  co_await engine::WaitForSeconds(duration);

  // Fetched again, since the pointer taken before the wait may no longer be valid.
  manager = _modelManager.Get();
  if (manager)
    if (engine::ParticleSystem* fire = manager->fireParticle.Get()) fire->Stop();
  _isOfferTime = false;
  // Also zeroes the clock, so the next sale waits a full count-down from the end of this one.
  SetIsOfferGived(false);
  BurnModels(manager, false);
  if (SaveManager* saves = SaveManager::Instance())
    saves->ResetUpgradeLevelByUpgradeType(upgradeType, objName);
}

}  // namespace game
