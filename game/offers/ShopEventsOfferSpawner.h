// The seasonal sales (Black Friday, the summer sale, the winter sale, pride month, in turn):
// once enough models are open, and while no model power-up runs, the clock counts game time;
// after durationNeedForNextOffer, with no sale visitor out and no model offer out, it sends
// its visitor (its first child) to the avatar. The visitor opens the next sale's popup; taken
// (or its video failed), every model burns and its customers rush for powerUpDuration.
// Declined, the clock starts again. The next sale's index is saved.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "game/balance/BalanceRecords.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"
#include "game/ui/Panel.h"

namespace game {

class Model;
class ModelManager;
class Upgrade;

class ShopEventsOfferSpawner : public UpgradableObject {
 public:
  static ShopEventsOfferSpawner* Instance() { return _instance.Get(); }
  // The turn of the sales when a level gives none (or an empty list).
  static std::vector<Panel::Type> DefaultTypes();

  // The sale's power-up is running.
  bool _isOfferTime = false;
  ShopEventDataEntry shopEventData;
  // The sale panels in the order they take turns.
  std::vector<Panel::Type> types = DefaultTypes();
  // Its upgradeType is reset when the power-up ends (the sale shown decides when not set).
  std::shared_ptr<Upgrade> updateOffer;
  bool startTimer = false;

  bool IsOfferGived() const { return _isOfferGived; }
  // Writing restarts the clock.
  void SetIsOfferGived(bool value) {
    _isOfferGived = value;
    _time = 0.0f;
  }
  float Clock() const { return _time; }
  // The sale type the popup showed last (its power-up's kind).
  UpgradeType CurrentSaleType() const { return _currentSaleType; }
  // Seconds left of the running power-up (0 when none).
  float PowerUpLeft() const;

  void SpawnShopOfferWorker();
  void OpenPopUp();
  void CheckUpgrades() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Starting();
  engine::Routine OfferStarted(UpgradeType upgradeType, Enums::ObjectName objName, float duration);
  bool Ready() const;

  static inline engine::SingleInstance<ShopEventsOfferSpawner> _instance;
  float _time = 0.0f;
  bool _isOfferGived = false;
  bool _isDuplicate = false;
  engine::ObjectRef<ModelManager> _modelManager;
  UpgradeType _currentSaleType = UpgradeType::BlackFriday;
  double _powerUpEndsAt = 0.0;
};

}  // namespace game
