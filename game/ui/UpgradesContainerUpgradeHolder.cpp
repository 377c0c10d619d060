/*
 * Runs one entry of an upgrade list or an offer popup: fills in its look, takes its clicks and
 * applies the upgrade for money or for a watched video. Initialize stores the upgrade and its
 * target object, which the later steps read, and OnEnable connects the buttons. Both ways of
 * paying meet in AfterPurchase and SendEvent, then either the button states are worked out again
 * or, after a hire, the whole list is rebuilt. The video way holds the avatar still until an
 * answer comes, and declining a popup clears the state of the offer behind it.
 */
#include "game/ui/UpgradesContainerUpgradeHolder.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/balance/Upgrade.h"
#include "game/core/EnumNames.h"
#include "game/core/EventBus.h"
#include "game/offers/BrandOfferManager.h"
#include "game/offers/BrandOfferSpawner.h"
#include "game/offers/ModelManager.h"
#include "game/offers/OfferLedger.h"
#include "game/offers/RopeOfferValueIncrease.h"
#include "game/offers/RopeOfferValueInfinite.h"
#include "game/offers/ShopEventsOfferSpawner.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/production/SewingMachine.h"
#include "game/services/GameAdvertisementManager.h"
#include "game/services/Tundrel.h"
#include "game/services/VibrationManager.h"
#include "game/ui/FloorReport.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeEffect.h"
#include "game/ui/UpgradesContainer.h"
#include "game/workers/PlayerUpgradesWorker.h"

namespace game {

namespace {

// The flag is a single value on the player and is not counted: one false undoes any number of
// earlier trues.
void SetPopUpOn(bool on) {
  if (Player* player = Player::Instance()) player->isPopUpOn = on;
}

// A false sent here holds until a true follows, so each way out of the video path has to send that
// true.
void LetAvatarMove(bool move) {
  EventManager::Get<AvatarCanMove>().Execute(move);
}

void SetShown(const engine::ObjectRef<UpgradableObjectButton>& button, bool shown) {
  if (UpgradableObjectButton* b = button.Get()) b->gameObject().SetActive(shown);
}

// Without a save manager the money counts as 0, so the test `cost < CurrentMoney()` fails for
// every positive price and the buy button stays greyed.
int CurrentMoney() {
  const SaveManager* saves = SaveManager::Instance();
  return saves ? saves->state.currentCurrencyAmount : 0;
}

// Builds a new set on each call, so a caller may chain more values onto it, as the video reward's
// event does.
Params AreaOnly() {
  return Params::New().Set("area", FloorReport::Area());
}

// The accepted-offer events; `popupOnly` ones are reported from offer popups alone.
struct OfferEvent {
  UpgradeType type;
  const char* accepted;
  const char* rejected;
  bool popupOnly;
};
// A type missing here, such as RopeOfferInfinite, is reported with the general upgrade events when
// taken, and sends no event when declined.
constexpr OfferEvent kOfferEvents[] = {
    {UpgradeType::WorkerHire, "worker_offer_accepted", "worker_offer_rejected", true},
    {UpgradeType::ModelOffer, "discount_offer_accepted", "discount_offer_rejected", false},
    {UpgradeType::RopeOffer, "rope_value_increase_offer_accepted",
     "rope_value_increase_offer_rejected", false},
    {UpgradeType::BlackFriday, "black_friday_offer_accepted", "black_friday_offer_rejected", true},
    {UpgradeType::SummerSale, "summer_sale_offer_accepted", "summer_sale_offer_rejected", true},
    {UpgradeType::OfferBrand, "brand_offer_accepted", "brand_offer_rejected", true},
    {UpgradeType::WinterSale, "winter_sale_offer_accepted", "winter_sale_offer_rejected", true},
    {UpgradeType::PrideMonthSale, "pride_sale_offer_accepted", "pride_month_sale_offer_rejected",
     true},
};

// The result points into the constant table, so it stays valid for the whole run; null means the
// type has no events of its own.
const OfferEvent* FindOfferEvent(UpgradeType type) {
  for (const OfferEvent& e : kOfferEvents)
    if (e.type == type) return &e;
  return nullptr;
}

}  // namespace

void UpgradesContainerUpgradeHolder::Initialize(std::shared_ptr<Upgrade> upgrade,
                                                UpgradableObject* o) {
  // Raised even when there is no upgrade to show; OnDisable lowers it again.
  SetPopUpOn(true);
  _upgrade = std::move(upgrade);
  obj = o;
  // The brand form shows it again.
  if (engine::Text* name = brandText.Get()) name->gameObject().SetActive(false);
  // An entry without an upgrade keeps the texts and icon it was built with, and the click handlers
  // test for this case themselves.
  if (!_upgrade) return;
  if (engine::Image* icon = upgradeIconImage.Get(); icon && !_upgrade->upgradeIcon.empty())
    icon->sprite = _upgrade->upgradeIcon;
  // A popup carries the description as its title and skips the button check here; a list entry
  // shows the name and gets its buttons set at once. CheckButtonStates reads _upgrade and obj, so
  // both must be stored before this point.
  if (isPopup) {
    if (engine::Text* title = offerTitleText.Get()) title->text = _upgrade->upgradeDescription;
  } else {
    if (engine::Text* name = upgradeNameText.Get()) name->text = _upgrade->upgradeName;
    CheckButtonStates();
  }
  if (engine::Text* description = descriptionText.Get())
    description->text = _upgrade->descriptionText;
}

void UpgradesContainerUpgradeHolder::Initialize(std::shared_ptr<Upgrade> upgrade,
                                                UpgradableObject* o, int brandIndex) {
  // The plain form runs first because it hides the brand name and sets the ordinary icon, both of
  // which are overridden below. The argument is moved away here, so the code after it reads
  // _upgrade.
  Initialize(std::move(upgrade), o);
  const BrandOfferManager* brands = BrandOfferManager::Instance();
  // An index outside the list leaves a plain entry: with three brands, 0 to 2 are accepted, while
  // -1 and 3 stop here.
  if (!brands || brandIndex < 0 || brandIndex >= static_cast<int>(brands->brandStructList.size()))
    return;
  const BrandOfferManager::BrandStruct& brand =
      brands->brandStructList[static_cast<std::size_t>(brandIndex)];
  // The brand's picture replaces the icon only where the upgrade has an icon of its own.
  if (engine::Image* icon = upgradeIconImage.Get();
      icon && _upgrade && !_upgrade->upgradeIcon.empty())
    icon->sprite = brand.popupSprite;
  if (engine::Text* name = brandText.Get()) {
    name->text = brand.brand_name;
    name->gameObject().SetActive(true);
  }
}

void UpgradesContainerUpgradeHolder::OnEnable() {
  if (!isPopup)
    if (UpgradableObjectButton* buy = upgradeButton.Get())
      if (engine::Button* b = buy->Button()) {
        // Only list entries listen to the buy button; a popup listens to its refusal button
        // instead, and both kinds listen to the advertisement button.
        _buyHandle = b->onClick.AddListener([this] { OnUpgradeButtonClicked(); });
        _blockedHandle = b->onDisabledClick.AddListener([this] { OnBlockedBuyClicked(); });
      }
  if (isPopup)
    if (UpgradableObjectButton* no = noThanksButton.Get())
      if (engine::Button* b = no->Button())
        _noThanksHandle = b->onClick.AddListener([this] { OnCloseButtonClicked(); });
  if (UpgradableObjectButtonRewarded* ad = upgradeButtonRewarded.Get())
    if (engine::Button* b = ad->Button())
      _adHandle = b->onClick.AddListener([this] { OnUpgradeButtonRewardedClicked(); });
  if (GameAdvertisementManager* ads = GameAdvertisementManager::Instance())
    ads->HasRewarded({}, {});
  StartRoutine(FollowAdReadiness());
}

void UpgradesContainerUpgradeHolder::OnDisable() {
  // Removal does not look at isPopup, so the listeners go even if that flag has changed since
  // OnEnable.
  if (UpgradableObjectButton* buy = upgradeButton.Get())
    if (engine::Button* b = buy->Button()) {
      b->onClick.RemoveListener(_buyHandle);
      b->onDisabledClick.RemoveListener(_blockedHandle);
    }
  if (UpgradableObjectButton* no = noThanksButton.Get())
    if (engine::Button* b = no->Button()) b->onClick.RemoveListener(_noThanksHandle);
  if (UpgradableObjectButtonRewarded* ad = upgradeButtonRewarded.Get())
    if (engine::Button* b = ad->Button()) b->onClick.RemoveListener(_adHandle);
  _buyHandle = _blockedHandle = _noThanksHandle = _adHandle = 0;
  SetPopUpOn(false);
}

// Serves two cases, the top level reached and a worker upgrade locked until the first hire, so the
// caller writes the text. Hiding the advertisement button also makes ShowAdReadiness pass it over.
void UpgradesContainerUpgradeHolder::ShowMaxLevelLook() {
  SetShown(upgradeButton, false);
  if (UpgradableObjectButtonRewarded* ad = upgradeButtonRewarded.Get())
    ad->gameObject().SetActive(false);
  if (engine::GameObject* panel = maxLevelPanel.Get()) panel->SetActive(true);
  if (engine::Image* background = backgroundPanelImage.Get())
    background->sprite = maxLevelBackgroundSprite;
}

void UpgradesContainerUpgradeHolder::CheckButtonStates() {
  if (!_upgrade) return;
  UpgradableObject* o = obj.Get();
  SaveManager* saves = SaveManager::Instance();
  // Worker capacity and speed mean nothing without a worker, so while the hire level is 0 these
  // entries show the locked look and no button is offered.
  if (IsWorkerCapacityOrSpeed(_upgrade->upgradeType) && saves &&
      saves->GetUpgradeLevelByUpgradeType(UpgradeType::WorkerHire, Enums::ObjectName::Worker) ==
          0) {
    engine::Log::Info("go go go");
    ShowMaxLevelLook();
    if (engine::Text* text = maxLevelText.Get()) text->text = kHireFirst;
    return;
  }
  // Written on each pass because the locked branch above puts a different text in the same field.
  if (engine::Text* text = maxLevelText.Get()) text->text = kMaxLevel;
  if (!o) return;
  if (!isPopup) {
    const int level = _upgrade->GetCurrentLevel(o->objectName);
    if (level >= _upgrade->GetMaxLevel()) {
      ShowMaxLevelLook();
      // What it does at the top, without an arrow.
      if (engine::Text* line = upgradeCurrentLevelText.Get())
        if (std::string effect =
                UpgradeEffect::Line(_upgrade->upgradeType, _upgrade->upgradeValues, level);
            !effect.empty())
          line->text = std::move(effect);
      return;
    }
    if (engine::GameObject* panel = maxLevelPanel.Get()) panel->SetActive(false);
    const int cost = _upgrade->CalculateUpgradeCost(o->objectName);
    // A price of 0 or less means the upgrade is not sold for money, so the buy button is hidden
    // instead of showing a zero.
    if (cost <= 0) {
      SetShown(upgradeButton, false);
    } else if (UpgradableObjectButton* buy = upgradeButton.Get()) {
      // An earlier pass may have hidden the button, so it is switched on again before its price
      // and state are set.
      buy->gameObject().SetActive(true);
      buy->SetUpgradeCostText(cost);
      // Strictly more: money equal to the price is not enough.
      if (engine::Button* b = buy->Button()) b->interactable = cost < CurrentMoney();
    }
    // For PlayerCapacity with values 3, 4, 5 at level 0 the line reads "Stack 3 → 4". A type
    // without an effect line reads "Level 1" at level 0, since the text counts from one.
    if (engine::Text* line = upgradeCurrentLevelText.Get()) {
      // What buying does, now -> next; "Level N" for kinds without a measurable effect.
      std::string effect =
          UpgradeEffect::Line(_upgrade->upgradeType, _upgrade->upgradeValues, level);
      // The unlock wording wins even when the type has an effect line.
      if (_upgrade->showUnlockText)
        line->text = "Unlock";
      else if (!effect.empty())
        line->text = std::move(effect);
      else
        line->text = "Level " + std::to_string(level + 1);
    }
  }
  // This step is shared by list entries and popups. When the upgrade cannot be had by video, the
  // button is left as it was.
  if (_upgrade->CanUpgradeWithAd(o->objectName)) {
    // The button's activation answers both ways: it shows whether or not a video is ready.
    const auto activate =
        engine::Delegate<>::Bind<&UpgradesContainerUpgradeHolder::ActivateRewardedButton>(this);
    if (GameAdvertisementManager* ads = GameAdvertisementManager::Instance())
      ads->HasRewarded(activate, activate);
    else
      ActivateRewardedButton();
  }
  if (isPopup)
    if (engine::Text* title = offerTitleText.Get()) title->text = _upgrade->upgradeName;
}

// The button must be active before ShowAdReadiness is called, because that method ignores an
// inactive one. The normal look set here is only a start, which the readiness answer then confirms
// or replaces.
void UpgradesContainerUpgradeHolder::ActivateRewardedButton() {
  UpgradableObjectButtonRewarded* ad = upgradeButtonRewarded.Get();
  if (!ad) return;
  ad->gameObject().SetActive(true);
  ad->SetLoadingActive(false);
  ShowAdReadiness();
}

void UpgradesContainerUpgradeHolder::ShowAdReadiness() {
  UpgradableObjectButtonRewarded* ad = upgradeButtonRewarded.Get();
  // The repeated check must not touch a button hidden by the top-level look or not yet activated.
  if (!ad || !ad->gameObject().ActiveSelf()) return;
  // The loading look while no video is ready, so a FREE button that cannot play does not
  // look ready; it still takes clicks, which say to try again later.
  const engine::ObjectRef<UpgradableObjectButtonRewarded> button(ad);
  // Both callbacks hold a reference to the button and not `this`, so an answer that comes after
  // the entry is gone finds nothing and does no harm.
  const auto look = [button](bool loading) {
    return [button, loading] {
      if (UpgradableObjectButtonRewarded* b = button.Get()) b->SetLoadingActive(loading);
    };
  };
  if (GameAdvertisementManager* ads = GameAdvertisementManager::Instance())
    ads->HasRewarded(look(false), look(true));
  else
    ad->SetLoadingActive(true);
}

engine::Routine UpgradesContainerUpgradeHolder::FollowAdReadiness() {
  // A video may load (or go) while the panel is open: the button's look follows it.
  while (true) {
    // The wait runs on real time, so the look is still followed while game time stands still. It
    // comes before the check, so the first look is left to ActivateRewardedButton.
    co_await engine::WaitForSecondsRealtime(kAdReadinessCheckSeconds);
    ShowAdReadiness();
  }
}

// Reached by clicking a buy button that is not interactable, that is, one whose price is not below
// the player's money. The panel on top decides the reaction.
void UpgradesContainerUpgradeHolder::OnBlockedBuyClicked() {
  if (UIManager* ui = UIManager::Instance())
    if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade()) panel->OnGreyedOutBuyClicked();
}

void UpgradesContainerUpgradeHolder::OnUpgradeButtonClicked() {
  if (!_upgrade || !obj) return;
  const double now = engine::Time::UnscaledTimeAsDouble();
  // Unscaled time keeps this working when game time is stopped. If doubleClickSeconds were 0.5, a
  // buy at 10.0 would drop a click at 10.3 and accept one at 10.6; a dropped click does not
  // restart the wait.
  if (now - _lastBuyTime < doubleClickSeconds) return;
  _lastBuyTime = now;
  UpgradableObject* o = obj.Get();
  // The charge is computed before Apply, from the same state that gave the price on the button.
  if (SaveManager* saves = SaveManager::Instance())
    saves->DecreaseCurrentCurrencyAmount(_upgrade->CalculateUpgradeCost(o->objectName));
  _upgrade->Apply(o->objectName, 1);
  AfterPurchase();
  SendEvent(_upgrade->upgradeType, false);
  // A hire can unlock the worker capacity and speed entries, so the whole list is rebuilt. That
  // may destroy this entry, so the event is sent beforehand and the method returns without
  // touching its own buttons.
  if (_upgrade->upgradeType == UpgradeType::WorkerHire) {
    if (!isPopup)
      if (UIManager* ui = UIManager::Instance())
        if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
          if (UpgradesContainer* container = panel->GetUpgradesContainer())
            container->Initialize(nullptr);
    return;
  }
  CheckButtonStates();
}

// The object takes up the new level before the event goes out, so listeners find it already
// updated. They get a plain pointer, while this entry keeps its share of the upgrade.
void UpgradesContainerUpgradeHolder::AfterPurchase() {
  if (UpgradableObject* o = obj.Get()) o->CheckUpgrades();
  VibrationManager::Vibrate(engine::HapticKind::Success);
  EventManager::Get<UpgradeApplied>().Execute(_upgrade.get());
}

// The common end of every attempt without a reward: no manager, no video ready, or a video that
// failed or was left. It releases the avatar and works out the buttons again, although nothing was
// bought.
void UpgradesContainerUpgradeHolder::EndAdAttempt() {
  SetPopUpOn(false);
  LetAvatarMove(true);
  // No video was ready, or it failed or was left before its reward: say so.
  if (UIManager* ui = UIManager::Instance())
    if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
      panel->OnRewardedAdFinished(false);
  if (UpgradableObject* o = obj.Get()) o->CheckUpgrades();
  CheckButtonStates();
}

void UpgradesContainerUpgradeHolder::OnUpgradeButtonRewardedClicked() {
  if (!_upgrade || !obj) return;
  // The avatar is held before readiness is asked, so it cannot walk off while the answer or the
  // video is pending. Both answers lead to code that frees it.
  LetAvatarMove(false);
  GameAdvertisementManager* ads = GameAdvertisementManager::Instance();
  if (!ads) {
    EndAdAttempt();
    return;
  }
  ads->HasRewarded(engine::Delegate<>::Bind<&UpgradesContainerUpgradeHolder::WatchRewarded>(this),
                   engine::Delegate<>::Bind<&UpgradesContainerUpgradeHolder::EndAdAttempt>(this));
}

void UpgradesContainerUpgradeHolder::WatchRewarded() {
  // Fetched again because this runs as a callback, and the manager seen at the click is not passed
  // along.
  GameAdvertisementManager* ads = GameAdvertisementManager::Instance();
  if (!ads) {
    EndAdAttempt();
    return;
  }
  // The entry may be rebuilt (destroyed) before the answer comes.
  const engine::ObjectRef<UpgradesContainerUpgradeHolder> self(this);
  ads->ShowRewarded(
      [self] {
        UpgradesContainerUpgradeHolder* entry = self.Get();
        if (!entry || !entry->_upgrade) {
          // The entry went while the video played: the reward has nothing to apply to, but
          // the avatar must not stay held.
          LetAvatarMove(true);
          return;
        }
        // The avatar is freed before the object is checked, so a vanished object loses the reward
        // but does not leave the player stuck.
        SetPopUpOn(false);
        LetAvatarMove(true);
        UpgradableObject* o = entry->obj.Get();
        if (!o) return;
        // Raises one level as a paid buy does, but takes no money.
        entry->_upgrade->Apply(o->objectName, 1);
        entry->AfterPurchase();
        const UpgradeType type = entry->_upgrade->upgradeType;
        entry->SendEvent(type, true);
        // Sent in addition to SendEvent's report, so an ordinary upgrade gained by video produces
        // two events. A hire from a list, which SendEvent leaves out, still produces this one.
        Tundrel::Event(
            "upgrade_applied_rw", FloorReport::Level(),
            AreaOnly().Set("upgrade_type", EnumName(type)).Set("name", EnumName(o->objectName)));
        if (type == UpgradeType::WorkerHire) {
          if (!entry->isPopup)
            if (UIManager* ui = UIManager::Instance())
              if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
                if (UpgradesContainer* container = panel->GetUpgradesContainer())
                  container->Initialize(nullptr);
          // As with a paid hire, the rebuild may have destroyed this entry, so it is not used
          // again.
          return;
        }
        entry->CheckButtonStates();
      },
      [self] {
        if (UpgradesContainerUpgradeHolder* entry = self.Get())
          entry->EndAdAttempt();
        else
          LetAvatarMove(true);
      });
}

void UpgradesContainerUpgradeHolder::OnCloseButtonClicked() {
  VibrationManager::Vibrate(engine::HapticKind::Failure);
  LetAvatarMove(true);
  if (UIManager* ui = UIManager::Instance()) ui->ReturnToPreviousPanel();
  SetPopUpOn(false);
  // The job seeker leaves, and the next visit is scheduled.
  if (_upgrade && _upgrade->upgradeType == UpgradeType::WorkerHire)
    if (PlayerUpgradesWorker* workers = engine::FindObjectOfType<PlayerUpgradesWorker>(true))
      workers->WorkerDeclined();
  // List entries are not offers, so they have no offer state to clear and no refusal to report.
  if (!isPopup || !_upgrade) return;
  ResetDeclinedOffer();
  if (const OfferEvent* e = FindOfferEvent(_upgrade->upgradeType))
    Tundrel::Event(e->rejected, FloorReport::Level(), AreaOnly());
}

// Needs a non-null _upgrade, which the caller has checked. For each kind of offer it clears the
// given mark on the source, if one is found, and records the refusal in the ledger even when none
// is.
void UpgradesContainerUpgradeHolder::ResetDeclinedOffer() {
  using Kind = OfferLedger::Kind;
  switch (_upgrade->upgradeType) {
    case UpgradeType::ModelOffer:
      // A machine's brand popup sells the same entry: its own clock is the one reset.
      if (auto* machine = dynamic_cast<SewingMachine*>(obj.Get())) {
        machine->BrandOfferDeclined();
        if (BrandOfferManager* brands = BrandOfferManager::Instance())
          brands->SetIsOfferGived(false);
        OfferLedger::Declined(Kind::MachineBrand);
      } else {
        if (ModelManager* models = ModelManager::Instance()) models->SetIsOfferGived(false);
        OfferLedger::Declined(Kind::Model);
      }
      break;
    case UpgradeType::RopeOffer:
      if (auto* rope = engine::FindObjectOfType<RopeOfferValueIncrease>())
        rope->SetIsOfferGived(false);
      OfferLedger::Declined(Kind::RopeValue);
      break;
    case UpgradeType::RopeOfferInfinite:
      if (auto* rope = engine::FindObjectOfType<RopeOfferValueInfinite>())
        rope->SetIsOfferGived(false);
      OfferLedger::Declined(Kind::InfiniteRope);
      break;
    // The four seasonal sales share one spawner and one ledger kind, so declining any of them
    // counts for all.
    case UpgradeType::BlackFriday:
    case UpgradeType::SummerSale:
    case UpgradeType::WinterSale:
    case UpgradeType::PrideMonthSale:
      if (ShopEventsOfferSpawner* sale = ShopEventsOfferSpawner::Instance())
        sale->SetIsOfferGived(false);
      OfferLedger::Declined(Kind::Sale);
      break;
    case UpgradeType::OfferBrand:
      if (BrandOfferSpawner* brand = BrandOfferSpawner::Instance()) brand->SetIsOfferGived(false);
      OfferLedger::Declined(Kind::AllMachinesBrand);
      break;
    // A declined hire also ends here: its follow-up is done in OnCloseButtonClicked through
    // WorkerDeclined.
    default:
      break;
  }
}

void UpgradesContainerUpgradeHolder::SendEvent(UpgradeType upgradeType, bool rewarded) {
  const int level = FloorReport::Level();
  // A type in the offer table never reaches the general events below. A WorkerHire bought from a
  // list therefore sends nothing here, and an offer's event does not tell money from video.
  if (const OfferEvent* e = FindOfferEvent(upgradeType)) {
    if (!e->popupOnly || isPopup) Tundrel::Event(e->accepted, level, AreaOnly());
    return;
  }
  // The object may be gone by now; the event is then sent with an empty name.
  const UpgradableObject* o = obj.Get();
  Tundrel::Event(rewarded ? "upgrade_applied_rewarded" : "upgrade_applied_normal", level,
                 Params::New()
                     .Set("upgrade_type", EnumName(upgradeType))
                     .Set("name", o ? EnumName(o->objectName) : std::string_view{})
                     .Set("area", FloorReport::Area()));
}

}  // namespace game
