// A model's speech bubble: while its line stands full and nothing else offers the model
// discount, the model asks for it in a bubble (when a rewarded video is ready; otherwise it
// keeps looking every rewardedAdShowingGap seconds). Walking into the bubble's place opens
// the model's offer popup. The bubble goes when the line is no longer full or another model
// offer, a seasonal sale or a model power-up comes along (never while its popup is open).
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Model;

class SpeechBubbleParent : public engine::Component {
 public:
  engine::ObjectRef<engine::GameObject> speechBubble;

  void StartOffer();
  void StopOffer();
  bool Offering() const { return _offering; }
  bool BubbleShown() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Retry();
  void ShowBubble();
  void AskForVideo();
  // Whether the bubble should be up now (the line is full and nothing else offers).
  bool Wanted() const;

  engine::ObjectRef<engine::Collider> _collider;
  engine::ObjectRef<Model> _model;
  engine::RoutineHandle _offerRoutine{};
  bool _routineRunning = false;
  bool _offering = false;
  bool _canOffer = false;
};

}  // namespace game
