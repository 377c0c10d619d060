// The first level's step-by-step tutorial. STAND-IN until the tutorial's steps and stages
// land: it keeps the step index and answers the questions the avatar asks of it, so the rope
// pick-up already follows the tutorial's rules.
#pragma once

#include "game/core/MonoSingleton.h"

namespace game {

class TutorialManager : public MonoSingleton<TutorialManager> {
 public:
  // Ropes may be taken once the tutorial is passed, or past its first step (the first step
  // shows the way to the roller before the pick-up counts).
  bool CanTakeRope() const;
  // Advances the tutorial one step (STAND-IN: the steps' hints and the stage it opens at its
  // end come with the tutorial).
  void NextTutorial() { ++_index; }

  int Index() const { return _index; }

 private:
  int _index = 0;
};

}  // namespace game
