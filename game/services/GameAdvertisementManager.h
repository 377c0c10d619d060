// STAND-IN for the advertising manager until advertising lands (interstitial timers, the
// banner, the rating prompt): the rewarded-video questions, forwarded to the world's
// advertising service. Without a manager on the floor no video is ever ready.
#pragma once

#include <functional>

#include "game/core/MonoSingleton.h"

namespace game {

class GameAdvertisementManager : public MonoSingleton<GameAdvertisementManager> {
 public:
  using Action = std::function<void()>;

  // Advertising as a whole (the debug options switch it off).
  bool CanShowAdvertisement() const { return canShowAdvertisement; }
  void SetCanShowAdvertisement(bool value) { canShowAdvertisement = value; }
  bool canShowAdvertisement = true;

  bool HasRewarded() const;
  // At most one of the two actions is called, once (maybe in a later frame).
  void ShowRewarded(Action onSuccess, Action onFailure) const;
};

}  // namespace game
