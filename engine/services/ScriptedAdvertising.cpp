/*
 * One delayed call serves as both the running video and the busy flag, so a request made meanwhile
 * fails immediately.
 */
#include "engine/services/ScriptedAdvertising.h"

#include <utility>

namespace engine {

void ScriptedAdvertising::ShowRewarded(Action onSuccess, Action onFailure) {
  if (_playing.IsActive()) {
    if (onFailure) onFailure();
    return;
  }
  _playing = Tween::DelayedCall(
      rewardedSeconds,
      [success = std::move(onSuccess)] {
        if (success) success();
      },
      true);
}

}  // namespace engine
