// STAND-IN for the advertising manager until advertising lands: the one question a roller
// asks it (is a rewarded advertisement ready?). Without a manager on the floor, none is.
#pragma once

#include "game/core/MonoSingleton.h"

namespace game {

class GameAdvertisementManager : public MonoSingleton<GameAdvertisementManager> {
 public:
  // What HasRewarded answers (the stand-in loads nothing).
  bool rewardedReady = false;

  virtual bool HasRewarded() const { return rewardedReady; }
};

}  // namespace game
