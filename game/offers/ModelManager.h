// The model offer's clock. Models register when they first run; once the first model offer
// was made (the saved flag), the clock counts game time while enough models are open, no
// model power-up runs and no seasonal sale visitor is out (unless a model offer already is):
// after durationNeedForNextOffer it shows the offer icon over a random model, and after
// offerWithdrawnDuration more it takes an offer nobody took away again. One per level scene.
#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "game/balance/BalanceRecords.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Model;

class ModelManager : public MonoSingleton<ModelManager> {
 public:
  // Every model that has registered (a model registers when it first runs).
  std::vector<engine::ObjectRef<Model>> _activeModelList;
  // Count of _activeModelList.
  int unlockedModels = 0;
  // A model offer is running (set and cleared by the model's power-up); holds the clock.
  bool _isOfferTime = false;
  // The clock runs (the saved flag was seen).
  bool startTimer = false;
  // Burns over the floor while a seasonal sale runs.
  engine::ObjectRef<engine::ParticleSystem> fireParticle;
  ModelPowerUpDataEntry modelPowerUpData;

  // Appends the model; once enough models are registered for the offer, each one restarts
  // the clock.
  void AddToModelList(Model* model);

  bool IsOfferGived() const { return _isOfferGived; }
  // Writing restarts the clock; false also takes the icon off the model that had the offer.
  void SetIsOfferGived(bool value);

  float Clock() const { return _time; }
  Model* CurrentModel() const { return _currentModel.Get(); }

  void Start() override;
  void Update() override;

 private:
  engine::Routine WaitForFlag();
  void GiveOffer();
  int Needed() const;

  float _time = 0.0f;
  bool _isOfferGived = false;
  engine::ObjectRef<Model> _currentModel;
};

}  // namespace game
