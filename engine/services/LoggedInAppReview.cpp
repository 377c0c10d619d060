/*
 * Answers both review steps on the caller's thread before the call returns: the request hands out
 * a token, and the launch takes it back.
 */
#include "engine/services/LoggedInAppReview.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void LoggedInAppReview::RequestReviewFlow(
    std::function<void(ReviewErrorCode, std::shared_ptr<ReviewToken>)> done) {
  Log::Info("In-app review: review flow requested");
  if (done) done(ReviewErrorCode::NoError, std::make_shared<ReviewToken>(ReviewToken{kTokenId}));
}

void LoggedInAppReview::LaunchReviewFlow(std::shared_ptr<ReviewToken> token,
                                         std::function<void(ReviewErrorCode)> done) {
  // Only the token's presence is tested, not its id. An empty `done` is skipped, since calling an
  // empty std::function throws.
  if (!token) {
    Log::Warn("In-app review: launch without a review token");
    if (done) done(ReviewErrorCode::ErrorLaunch);
    return;
  }
  Log::Info("In-app review: review flow launched (no window to show it in)");
  if (done) done(ReviewErrorCode::NoError);
}

}  // namespace engine
