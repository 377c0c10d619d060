// Advertising for tests: a ready flag, the outcome of the next video (watched or closed),
// and the requests counted. A video answers when the test calls Finish(), or at once with
// `answerAtOnce`, so a test can look at the game while the video "plays".
#pragma once

#include <utility>

#include "engine/services/Advertising.h"

namespace engine {

class TestAdvertising final : public Advertising {
 public:
  bool rewardedReady = true;
  bool watchedToEnd = true;  // false: the player closes the video early
  bool answerAtOnce = false;

  bool HasRewarded() override {
    ++hasRewardedCalls;
    return rewardedReady;
  }
  void ShowRewarded(Action onSuccess, Action onFailure) override {
    ++showRewardedCalls;
    if (!rewardedReady) {
      if (onFailure) onFailure();
      return;
    }
    _onSuccess = std::move(onSuccess);
    _onFailure = std::move(onFailure);
    _showing = true;
    if (answerAtOnce) Finish();
  }
  bool IsShowingRewarded() const override { return _showing; }

  // Ends the playing video with the scripted outcome.
  void Finish() {
    if (!_showing) return;
    _showing = false;
    Action success = std::exchange(_onSuccess, {});
    Action failure = std::exchange(_onFailure, {});
    if (watchedToEnd) {
      if (success) success();
    } else if (failure) {
      failure();
    }
  }

  int hasRewardedCalls = 0;
  int showRewardedCalls = 0;

 private:
  Action _onSuccess, _onFailure;
  bool _showing = false;
};

}  // namespace engine
