// Runs the in-app review service's two steps as one timed routine: request a review flow,
// then launch it with the token the request handed back; a launch without an error is
// reported as "rate_us_shown". Any error, or a request without a token, ends the flow
// quietly (the prompt is not tried again: RateUsManager saved that it was shown).
//
// The service's answers may come at once or in a later frame, and may come twice or after
// this object is gone: each step keeps only its first answer, in a record of its own that
// the routine reads, so a late answer finds nothing of this object to touch.
//
// Lifecycle: the first manager becomes Instance and survives scene loads; a later copy
// destroys its own object.
#pragma once

#include <memory>

#include "engine/core/SingleInstance.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/services/InAppReview.h"

namespace game {

class GameAndroidReviewManager : public engine::Component {
 public:
  static GameAndroidReviewManager* Instance() { return _instance.Get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Starts the review flow routine.
  void RequestAndShowReview();

  // The token of the flow under way (between the request's answer and the launch's end).
  const std::shared_ptr<engine::ReviewToken>& PlayReviewInfo() const { return _playReviewInfo; }

 private:
  engine::Routine RequestAndShowReviewRoutine();
  engine::InAppReview& ReviewService();

  engine::InAppReview* _reviewManager = nullptr;  // the world's review service
  std::shared_ptr<engine::ReviewToken> _playReviewInfo;

  static inline engine::SingleInstance<GameAndroidReviewManager> _instance;
};

}  // namespace game
