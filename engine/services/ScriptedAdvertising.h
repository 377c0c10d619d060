// The local advertising network the game runs with until a real mediation service exists:
// a rewarded video is always ready and "plays" for `rewardedSeconds` of real time (unscaled,
// so a sped-up game does not shorten it), then pays out. The waiting runs on the world's
// tweens, so a test that steps frames drives it like any other delay.
#pragma once

#include "engine/services/Advertising.h"
#include "engine/tween/Tween.h"

namespace engine {

class ScriptedAdvertising final : public Advertising {
 public:
  explicit ScriptedAdvertising(float rewardedSeconds = 2.0f) : rewardedSeconds(rewardedSeconds) {}

  bool HasRewarded() override { return true; }
  // A second request while one plays fails at once: one video at a time.
  void ShowRewarded(Action onSuccess, Action onFailure) override;
  bool IsShowingRewarded() const override { return _playing.IsActive(); }

  float rewardedSeconds;

 private:
  Tween _playing;
};

}  // namespace engine
