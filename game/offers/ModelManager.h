// STAND-IN for the model-offer clock until the offer schedulers land: the registration of
// models and the public fields a model reads and writes. One per level scene; models find it
// through Instance().
#pragma once

#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/core/MonoSingleton.h"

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

  // Appends the model; once enough models are registered for the offer, each one restarts
  // the clock.
  void AddToModelList(Model* model);

  float Clock() const { return _time; }

 private:
  float _time = 0.0f;
};

}  // namespace game
