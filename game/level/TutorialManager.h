// The first level's step-by-step tutorial: one scene object per step (an arrow, a ring and a
// hint at what to do next), shown one at a time. The avatar's actions advance it — taking
// the yarn, plugging it in, picking the clothes up, dressing the model, and the first
// machine's pad — and its end opens the level's first stage. The step is not saved: a reload
// starts again at the first step, or at the second once the first machine is bought.
#pragma once

#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/core/MonoSingleton.h"
#include "game/core/TutorialProgress.h"

namespace engine {
class GameObject;
}

namespace game {

class TutorialManager : public MonoSingleton<TutorialManager>, public TutorialProgress {
 public:
  std::vector<engine::ObjectRef<engine::GameObject>> tutorialList;

  // Ropes may be taken once the tutorial is passed, or past its first step (the first step
  // is buying the machine the rope goes into).
  bool CanTakeRope() const override;
  // Hides the current step and shows the next; after the last step the tutorial is over:
  // the first stage opens and the save records it as passed.
  void NextTutorial() override;
  // The first cloth taken from a cloth box advances the tutorial; later ones do not.
  void TakeCloth() override;

  int Index() const override { return _index; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // A machine's pad paid while the tutorial runs is one of its steps.
  void OnSewingMachinePadPaid(bool tutorialPassed);
  void SetStepActive(int index, bool active);

  int _index = 0;
  bool _takeCloth = false;
};

}  // namespace game
