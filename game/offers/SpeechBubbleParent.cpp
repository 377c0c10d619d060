/*
 * Offers a model's discount through a speech bubble above its line. Update compares Wanted() with
 * _offering each frame and starts or stops the offer. A started offer asks for a rewarded video;
 * the answer shows the bubble, and until then Retry() keeps asking. Walking into the trigger swaps
 * the bubble for the popup. While a popup is open, Update leaves the offer as it is.
 */
#include "game/offers/SpeechBubbleParent.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameDataManager.h"
#include "game/offers/ModelManager.h"
#include "game/offers/OfferLedger.h"
#include "game/offers/ShopEventsOfferSpawner.h"
#include "game/player/Player.h"
#include "game/services/GameAdvertisementManager.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/Model.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// Without balance data or its advertisement settings, the gap is the default of a freshly made
// settings object, so Retry() still has a wait time.
float RetryGap() {
  const GameDataManager* data = GameDataManager::instance();
  if (data && data->AdvertisementSettings())
    return data->AdvertisementSettings()->rewardedAdShowingGap;
  return GameAdvertisementManagerSettings{}.rewardedAdShowingGap;
}

bool PopUpOn() {
  const Player* player = Player::Instance();
  return player && player->isPopUpOn;
}

}  // namespace

void SpeechBubbleParent::Awake() {
  _collider = gameObject().GetComponentInChildren<engine::Collider>(true);
  _model = gameObject().GetComponentInParent<Model>();
}

void SpeechBubbleParent::Start() {
  // Ready for its first offer once it is on the floor.
  _canOffer = true;
}

bool SpeechBubbleParent::BubbleShown() const {
  const engine::GameObject* bubble = speechBubble.Get();
  return bubble && bubble->ActiveSelf();
}

void SpeechBubbleParent::ShowBubble() {
  engine::GameObject* bubble = speechBubble.Get();
  if (!bubble || bubble->ActiveSelf()) return;
  // The ledger entry below is reached only when a hidden bubble turns visible, so repeated video
  // answers count as one offer.
  bubble->SetActive(true);
  OfferLedger::Offered(OfferLedger::Kind::Model);
}

void SpeechBubbleParent::AskForVideo() {
  GameAdvertisementManager* ads = GameAdvertisementManager::Instance();
  if (!ads) return;
  // The answer may come later than the question: the bubble is reached through a reference.
  const engine::ObjectRef<SpeechBubbleParent> self(this);
  // _offering is checked when the answer arrives, so an answer that comes after StopOffer() shows
  // nothing.
  ads->HasRewarded(
      [self] {
        if (SpeechBubbleParent* bubble = self.Get(); bubble && bubble->_offering)
          bubble->ShowBubble();
      },
      {});
}

void SpeechBubbleParent::StartOffer() {
  if (!_canOffer || _routineRunning) return;
  // Must be set before AskForVideo(): if the answer comes during the call, its callback shows the
  // bubble only while _offering is true.
  _offering = true;
  _canOffer = false;
  AskForVideo();
  if (BubbleShown()) return;
  _routineRunning = true;
  _offerRoutine = StartRoutine(Retry());
}

engine::Routine SpeechBubbleParent::Retry() {
  // No video yet: it looks again every gap until one lets the bubble show.
  while (!BubbleShown()) {
    // An answer may show the bubble during this wait. One more question is then asked, which
    // ShowBubble() ignores while the bubble is up, and the loop ends.
    co_await engine::WaitForSeconds(RetryGap());
    AskForVideo();
  }
  _routineRunning = false;
}

void SpeechBubbleParent::StopOffer() {
  if (UIManager* ui = UIManager::Instance();
      ui && ui->GetCurrentPanelType() == Panel::Type::OfferModel)
    ui->ReturnToPreviousPanel();
  if (_routineRunning) StopRoutine(_offerRoutine);
  _routineRunning = false;
  _offering = false;
  _canOffer = true;
  if (engine::GameObject* bubble = speechBubble.Get()) bubble->SetActive(false);
}

void SpeechBubbleParent::OnDisable() {
  _routineRunning = false;
  _offering = false;
  _canOffer = true;
  if (engine::GameObject* bubble = speechBubble.Get()) bubble->SetActive(false);
}

bool SpeechBubbleParent::Wanted() const {
  const Model* model = _model.Get();
  const ModelManager* models = ModelManager::Instance();
  if (!model || !models || !models->startTimer || models->_isOfferTime || models->IsOfferGived())
    return false;
  if (const ShopEventsOfferSpawner* sale = ShopEventsOfferSpawner::Instance();
      sale && sale->IsOfferGived())
    return false;
  // Places count from 0: in a line of 4, the last is place 3. An empty line is refused first, as
  // its last place would be -1.
  const CustomerLine* line = model->customerLine.Get();
  if (!line || line->SlotCount() == 0) return false;
  // Full: even the last place of the line has someone waiting.
  return line->CustomerAt(line->SlotCount() - 1) != nullptr;
}

void SpeechBubbleParent::Update() {
  const bool wanted = Wanted();
  if (wanted && !_offering && !PopUpOn()) {
    StartOffer();
  } else if (!wanted && _offering && !PopUpOn()) {
    StopOffer();
  }
}

void SpeechBubbleParent::OnTriggerEnter(engine::Collider& other) {
  if (!_offering || !BubbleShown() || !other.CompareTag("Player") || PopUpOn()) return;
  Model* model = _model.Get();
  UIManager* ui = UIManager::Instance();
  if (!model || !ui) return;
  // _offering stays set after the bubble is hidden, so Update starts no second offer until
  // StopOffer() or OnDisable() clears it.
  if (engine::GameObject* bubble = speechBubble.Get()) bubble->SetActive(false);
  // The panel has to be opened first, because the next step fetches the current panel to fill it.
  ui->ShowPanel(Panel::Type::OfferModel, false, false);
  // The popup sells this model's offer (its entries may have been built for another object).
  if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
    if (UpgradesContainer* container = panel->GetUpgradesContainer()) container->Initialize(model);
}

}  // namespace game
