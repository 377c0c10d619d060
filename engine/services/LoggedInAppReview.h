// The in-app review service of runs without a window: there is no one to ask, so both
// steps are logged and answer NoError at once (the launch as if the player had closed the
// review at once).
#pragma once

#include "engine/services/InAppReview.h"

namespace engine {

class LoggedInAppReview final : public InAppReview {
 public:
  static constexpr const char* kTokenId = "logged-review";

  void RequestReviewFlow(
      std::function<void(ReviewErrorCode, std::shared_ptr<ReviewToken>)> done) override;
  // Without a token (never requested) the launch fails with ErrorLaunch.
  void LaunchReviewFlow(std::shared_ptr<ReviewToken> token,
                        std::function<void(ReviewErrorCode)> done) override;
};

}  // namespace engine
