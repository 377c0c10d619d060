// A model: a mannequin that wears the newest cloth of its box and sells it to the customer at
// the front of its line, showing the sale value above itself and dressing the next cloth from
// the box. Its one upgrade is the model offer: a timed power-up during which it burns and its
// customers rush through the line.
//
// A model is bare (nothing shown, nothing to sell), dressing (a display piece chosen, the cloth
// flying onto the mannequin) or dressed (the cloth is for sale). Only a dressed model sells.
#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"

namespace engine {
class GameObject;
class ParticleSystem;
class WorldText;
}  // namespace engine

namespace game {

class ClothBox;
class ClothController;
class CustomerLine;
class ModelManager;
class MoneyBox;
class SaleValuePop;
class Upgrade;

// The configured fields of a model (its objectName is the UpgradableObject's).
struct ModelDef {
  // The garment kind the model is dressed for (the ring round its pedestal).
  Enums::ClothType clothType = Enums::ClothType::Tshirt;
  // Seconds the dressing takes: the cloth flying from the box onto the mannequin.
  float takeClothTime = 0.4f;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("clothType", self.clothType, FieldNoun{"ClothType"});
    visit("takeClothTime", self.takeClothTime);
  }
};

class Model : public UpgradableObject, public ModelDef {
 public:
  // A display piece on the mannequin and the cloth type it shows.
  struct ClothStruct {
    engine::ObjectRef<engine::GameObject> cloth;
    Enums::ClothType clothType = Enums::ClothType::Tshirt;
  };

  // How long the sale value stays over the model, in real seconds.
  static constexpr float kSaleValueShowTime = 1.0f;

  // The model offer; only its upgradeType is read.
  std::shared_ptr<Upgrade> updateOffer;
  // One display piece per cloth type that can reach the model.
  std::vector<ClothStruct> clothList;
  engine::ObjectRef<MoneyBox> moneyBox;
  // The line on the model's own object, looked up when the model first runs.
  engine::ObjectRef<CustomerLine> customerLine;
  // The box that receives this model's clothes.
  engine::ObjectRef<ClothBox> clothBox;
  // The value of the last sale, over the model.
  engine::ObjectRef<engine::WorldText> moneyUITxt;
  // The marker announcing the model offer; the offer scheduler shows it.
  engine::ObjectRef<engine::GameObject> offerPopUp;
  // Plays while the model offer runs.
  engine::ObjectRef<engine::ParticleSystem> modelFireParticle;

  void Configure(const ModelDef& def) { static_cast<ModelDef&>(*this) = def; }

  // The model is dressed: its cloth is for sale.
  bool CanTakeCloth() const { return static_cast<bool>(_activeCloth); }
  // Sells the worn cloth to the buying customer, who takes it over; shows the sale value and
  // dresses the next cloth from the box. None when nothing is for sale (then a bare model
  // starts dressing from its box).
  ClothController* TakeCloth();
  // Dresses the model from its box if it is bare: a cloth has landed in the box, or one was
  // sold.
  void WearCloth();
  ClothBox* GetClothBox() const { return clothBox.Get(); }
  // Starts the model offer (the offer panel's button was used).
  void CheckUpgrades() override;
  // The avatar stepped on the model's box: opens the offer panel when the offer is announced,
  // or once, as the first offer, when enough models are open.
  void CanShowOffer();
  // Seconds left of the running model offer (0 when none).
  float OfferLeft() const;

  // The worn cloth, or null; the display piece shown, or null.
  ClothController* ActiveCloth() const { return _activeCloth.Get(); }
  engine::GameObject* DressedCloth() const { return _dressedCloth.Get(); }
  // Clothes sold since the level opened.
  int SoldCount() const { return _soldCount; }

  void Awake() override;
  void Start() override;

 private:
  // Undress: hide the display piece and forget it.
  void Undress();
  // The dressing tween ended: the cloth is worn and for sale.
  void Activate(ClothController& cloth, engine::GameObject& piece);
  void ShowOffer();
  engine::Routine OfferStarted(UpgradeType upgradeType, Enums::ObjectName objName, float duration);

  engine::ObjectRef<SaleValuePop> _moneyUIAnim;
  engine::ObjectRef<ClothController> _activeCloth;
  engine::ObjectRef<engine::GameObject> _dressedCloth;
  engine::ObjectRef<CustomerLine> _line;
  engine::ObjectRef<ModelManager> _modelManager;
  engine::Tween _dressing;
  int _soldCount = 0;
  bool _offerRunning = false;
  double _offerEndsAt = 0.0;
};

}  // namespace game
