// The all-machines brand offer: once enough machines are open, and while no one-machine brand
// power-up runs, the clock counts game time; after durationNeedForNextOffer, with no brand
// visitor out and no machine offer out, it sends its visitor (its first child) to the
// avatar. The visitor opens the popup of a random brand; taken (or its video failed), every
// registered machine stamps that brand's logo on its clothes for powerUpDuration.
#pragma once

#include <memory>

#include "engine/core/SingleInstance.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "game/balance/BalanceRecords.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"

namespace game {

class BrandOfferManager;
class Upgrade;

class BrandOfferSpawner : public UpgradableObject {
 public:
  static BrandOfferSpawner* Instance() { return _instance.Get(); }

  // The brand power-up is running.
  bool _isOfferTime = false;
  AllMachinesBrandOfferDataEntry AllMachinesBrandOfferData;
  // Its upgradeType is reset when the power-up ends (OfferBrand when not set).
  std::shared_ptr<Upgrade> updateOffer;
  bool startTimer = false;

  bool IsOfferGived() const { return _isOfferGived; }
  void SetIsOfferGived(bool value) {
    _isOfferGived = value;
    _time = 0.0f;
  }
  float Clock() const { return _time; }
  // The brand the last popup showed.
  int CurrentBrand() const { return _brandIndex; }
  float PowerUpLeft() const;

  void SpawnShopOfferWorker();
  void OpenPopUp();
  void CheckUpgrades() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine OfferStarted(UpgradeType upgradeType, Enums::ObjectName objName, float duration);

  static inline engine::SingleInstance<BrandOfferSpawner> _instance;
  float _time = 0.0f;
  bool _isOfferGived = false;
  bool _isDuplicate = false;
  int _brandIndex = 0;
  engine::ObjectRef<BrandOfferManager> _brandOfferManager;
  double _powerUpEndsAt = 0.0;
};

}  // namespace game
