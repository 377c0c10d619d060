/*
 * Takes cloths from the model's box one at a time, flies each onto the mannequin, hands it to a
 * buyer on request and starts on the next. Two references carry the state: _dressedCloth is set as
 * soon as a display piece is chosen and blocks a second dressing, while _activeCloth is set when
 * the flight ends and makes the cloth sellable. The timed offer runs beside this as a routine that
 * switches the line and the model manager into offer mode, waits, and switches them back.
 */
#include "game/shopfloor/Model.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/Upgrade.h"
#include "game/offers/ModelManager.h"
#include "game/offers/OfferLedger.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/SaleValuePop.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// How a worn cloth lies on the mannequin: stood up from the way it is sewn.
constexpr glm::vec3 kWornEuler{-90.0f, 0.0f, 0.0f};

float OfferDuration() {
  const GameDataManager* data = GameDataManager::instance();
  return data ? data->ModelPowerUpData().powerUpDuration : ModelPowerUpDataEntry{}.powerUpDuration;
}

int OfferThreshold() {
  const GameDataManager* data = GameDataManager::instance();
  return data ? data->ModelPowerUpData().unlockAmountNeedForOffer
              : ModelPowerUpDataEntry{}.unlockAmountNeedForOffer;
}

}  // namespace

// ---- Setting up ---------------------------------------------------------------------------

void Model::Awake() {
  // The offer's rushed flag is set through this reference, found even on an inactive child;
  // customerLine, which the customers use, is looked up separately in Start().
  _line = gameObject().GetComponentInChildren<CustomerLine>(true);
}

void Model::Start() {
  if (engine::WorldText* text = moneyUITxt.Get())
    _moneyUIAnim = text->gameObject().GetComponent<SaleValuePop>();
  _modelManager = ModelManager::Instance();
  if (ModelManager* manager = _modelManager.Get()) manager->AddToModelList(this);
  customerLine = gameObject().GetComponent<CustomerLine>();
}

// ---- Dressing -----------------------------------------------------------------------------

void Model::WearCloth() {
  // Dressed or dressing: delivered clothes wait in the box.
  if (_dressedCloth) return;
  ClothBox* box = clothBox.Get();
  ClothController* cloth = box ? box->RemoveCloth() : nullptr;
  if (!cloth) return;

  engine::GameObject* piece = nullptr;
  // The search does not stop at a match, so with two usable entries for one type the last one
  // wins.
  for (const ClothStruct& entry : clothList)
    if (entry.clothType == cloth->clothType && entry.cloth) piece = entry.cloth.Get();
  if (!piece) {
    // Out of the box, and nowhere to show it: it stays where it lies.
    engine::Log::Info("{}: no display piece for a {}", EnumName(objectName),
                      EnumName(cloth->clothType));
    // _dressedCloth is still empty here, so the model stays bare and the next WearCloth() call
    // tries another cloth from the box.
    return;
  }

  // Claimed before the flight starts: until Activate() runs, this alone stops another WearCloth()
  // from pulling a second cloth out of the box.
  _dressedCloth = piece;
  engine::Transform& t = cloth->transform();
  // Parented first, because both tweens work in local space: the piece's local position is taken
  // as a point in the model's frame.
  t.SetParent(&transform());
  const engine::ObjectRef<Model> self(this);
  const engine::ObjectRef<ClothController> dressing(cloth);
  const engine::ObjectRef<engine::GameObject> shown(piece);
  engine::Tween turn = engine::DOLocalRotate(t, kWornEuler, takeClothTime);
  // The move and the turn run together for takeClothTime, so the end of the turn is the end of the
  // flight. The model, cloth or piece may be gone by then, hence the checks.
  turn.OnComplete([self, dressing, shown] {
    Model* model = self.Get();
    ClothController* c = dressing.Get();
    engine::GameObject* p = shown.Get();
    if (model && c && p) model->Activate(*c, *p);
  });
  _dressing = engine::Sequence::Create()
                  .Append(engine::DOLocalMove(t, piece->transform().LocalPosition(), takeClothTime))
                  .Join(turn);
}

void Model::Activate(ClothController& cloth, engine::GameObject& piece) {
  _activeCloth = &cloth;
  piece.SetActive(true);
  // The mannequin shows the cloth's own look: its colours, yarn and stitched pattern.
  if (const engine::MeshRenderer* garment = cloth.SkinnedMeshRenderer())
    for (engine::MeshRenderer* part : piece.GetComponentsInChildren<engine::MeshRenderer>(true))
      part->SetSharedMaterial(garment->sharedMaterial());
  if (engine::GameObject* main = cloth.mainCloth.Get()) main->SetActive(false);
}

void Model::Undress() {
  if (engine::GameObject* piece = _dressedCloth.Get()) piece->SetActive(false);
  _dressedCloth.Reset();
}

// ---- Selling ------------------------------------------------------------------------------

ClothController* Model::TakeCloth() {
  ClothController* sold = _activeCloth.Get();
  if (!sold) {
    Undress();
    WearCloth();
    return nullptr;
  }

  if (engine::WorldText* text = moneyUITxt.Get()) {
    text->text = "+" + std::to_string(sold->value);
    if (SaleValuePop* pop = _moneyUIAnim.Get()) pop->Restart();
    const engine::ObjectRef<engine::WorldText> shown(text);
    const engine::ObjectRef<SaleValuePop> anim = _moneyUIAnim;
    // Real time: the value shows for the same second at any game speed.
    engine::Tween::DelayedCall(kSaleValueShowTime, [shown, anim] {
      if (SaleValuePop* pop = anim.Get()) pop->Complete();
      if (engine::WorldText* t = shown.Get()) t->text.clear();
    }).SetTarget(*text);
  }

  // Both references must be empty before WearCloth(): it returns at once while _dressedCloth is
  // set, and a stale _activeCloth would keep the sold cloth on sale during the next flight.
  _activeCloth.Reset();
  Undress();
  ++_soldCount;
  WearCloth();
  return sold;
}

// ---- The model offer ----------------------------------------------------------------------

void Model::CheckUpgrades() {
  const float duration = OfferDuration();
  if (duration <= 0.0f) return;
  StartRoutine(OfferStarted(updateOffer ? updateOffer->upgradeType : UpgradeType::ModelOffer,
                            objectName, duration));
}

engine::Routine Model::OfferStarted(UpgradeType upgradeType, Enums::ObjectName objName,
                                    float duration) {
  // Lives in the routine's frame across the wait, so it is destroyed only when the routine itself
  // ends.
  const OfferLedger::PowerUp running(OfferLedger::Kind::Model);
  // Started at game time 100 with a duration of 30, the offer ends at 130, and OfferLeft() at 112
  // gives 18.
  _offerEndsAt = engine::Time::GameTimeAsDouble() + duration;
  _offerRunning = true;
  if (CustomerLine* line = _line.Get()) line->MarauderCustomer = true;
  if (UIManager* ui = UIManager::Instance()) ui->ReturnToPreviousPanel();
  if (ModelManager* manager = _modelManager.Get()) manager->_isOfferTime = true;
  if (engine::ParticleSystem* fire = modelFireParticle.Get()) fire->Play();

  co_await engine::WaitForSeconds(duration);

  _offerRunning = false;
  if (engine::ParticleSystem* fire = modelFireParticle.Get()) fire->Stop();
  if (CustomerLine* line = _line.Get()) line->MarauderCustomer = false;
  if (ModelManager* manager = _modelManager.Get()) manager->_isOfferTime = false;
  // The type and name were copied in at the start, so the level reset is the one the offer began
  // with even if updateOffer changes during the wait.
  if (SaveManager* saves = SaveManager::Instance())
    saves->ResetUpgradeLevelByUpgradeType(upgradeType, objName);
}

float Model::OfferLeft() const {
  if (!_offerRunning) return 0.0f;
  // Subtracted in double and only then narrowed, which keeps precision late in a long session; the
  // clamp covers a routine that resumes a little after the end time.
  return std::max(0.0f, static_cast<float>(_offerEndsAt - engine::Time::GameTimeAsDouble()));
}

void Model::CanShowOffer() {
  if (const Player* avatar = Player::Instance(); avatar && avatar->isPopUpOn) return;
  // An offer already announced by its marker opens whatever the threshold or the saved flag says.
  if (engine::GameObject* popUp = offerPopUp.Get(); popUp && popUp->ActiveSelf()) {
    ShowOffer();
    return;
  }
  const ModelManager* manager = _modelManager.Get();
  SaveManager* saves = SaveManager::Instance();
  if (!manager || !saves) return;
  if (manager->unlockedModels >= OfferThreshold() && !saves->state.isModelOffered) {
    // The first model offer, on the spot, once per saved game.
    OfferLedger::Offered(OfferLedger::Kind::Model);
    ShowOffer();
    saves->state.isModelOffered = true;
    saves->Save();
  }
}

void Model::ShowOffer() {
  if (engine::GameObject* popUp = offerPopUp.Get()) popUp->SetActive(false);
  if (SaveManager* saves = SaveManager::Instance()) saves->state.isModelOffered = true;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ShowPanel(Panel::Type::OfferModel, false, false);
  // Must follow ShowPanel(), because the panel is fetched as the current one before its container
  // is given this model.
  if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
    if (UpgradesContainer* container = panel->GetUpgradesContainer()) container->Initialize(this);
}

}  // namespace game
