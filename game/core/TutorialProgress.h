// What the avatar's actions tell the level's tutorial, and what the tutorial lets them do. The
// tutorial stands above the avatar's controllers (it is part of the level), so they reach it
// through this seam: the tutorial enlists while it is switched on, and with none enlisted (a
// floor without a tutorial) every action is allowed and nothing is told.
#pragma once

#include "engine/scene/Registry.h"

namespace game {

class TutorialProgress {
 public:
  // Ropes may be taken (past the tutorial's first step, or once it is passed).
  virtual bool CanTakeRope() const = 0;
  // The step the avatar's action completes is done: the next one shows.
  virtual void NextTutorial() = 0;
  // A cloth was taken from a cloth box (only the first counts).
  virtual void TakeCloth() = 0;
  // The step showing now (0 first).
  virtual int Index() const = 0;

  // The switched-on tutorial of the current world, or none.
  static TutorialProgress* Live() {
    const auto& items = engine::Registry<TutorialProgress>::Current().Items();
    return items.empty() ? nullptr : items.front();
  }

 protected:
  ~TutorialProgress() = default;
};

}  // namespace game
