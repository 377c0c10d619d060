// Decides when the player is asked to rate the game: once in the life of an installation,
// on the balance's ShowRateUsAfterLevel level, when the advertising manager's play-time
// timer calls ShowRateUs. The fact is saved before the review service is asked, so a failed
// request is not tried again.
//
// Lifecycle: the first manager becomes Instance and survives scene loads; a later copy
// destroys its own object.
#pragma once

#include "engine/core/SingleInstance.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class RateUsManager : public engine::Component {
 public:
  static RateUsManager* Instance() { return _instance.Get(); }

  void Awake() override;
  void OnDestroy() override;

  // On the saved levelCounter equal to ShowRateUsAfterLevel, when the prompt was never
  // shown: logs "Show Rate Us!", saves isRateUsShown and starts the review flow
  // (GameAndroidReviewManager). Otherwise nothing.
  static void ShowRateUs();

 private:
  static inline engine::SingleInstance<RateUsManager> _instance;
};

}  // namespace game
