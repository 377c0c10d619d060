/*
 * Walks the two-step review flow in order: the request hands back a token through its callback,
 * and that token is what the launch takes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/LoggedInAppReview.h"

namespace engine {
namespace {

// Without a window both steps are said in the log and answer NoError before they return.
TEST(LoggedInAppReview, BothStepsAreLoggedAndAnswerNoErrorAtOnce) {
  LoggedInAppReview review;
  LogCapture log;
  std::shared_ptr<ReviewToken> token;
  // Starting from an error value means the NoError check passes only if the callback has already
  // run by then.
  ReviewErrorCode requested = ReviewErrorCode::ErrorUnavailable;
  review.RequestReviewFlow([&](ReviewErrorCode error, std::shared_ptr<ReviewToken> t) {
    requested = error;
    token = std::move(t);
  });
  EXPECT_EQ(requested, ReviewErrorCode::NoError);
  ASSERT_NE(token, nullptr);
  ReviewErrorCode launched = ReviewErrorCode::ErrorUnavailable;
  review.LaunchReviewFlow(token, [&](ReviewErrorCode error) { launched = error; });
  EXPECT_EQ(launched, ReviewErrorCode::NoError);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "In-app review: review flow requested",
                             "In-app review: review flow launched (no window to show it in)"}));

  // A launch without a token answers ErrorLaunch, and it too does so before the call returns.
  review.LaunchReviewFlow(nullptr, [&](ReviewErrorCode error) { launched = error; });
  EXPECT_EQ(launched, ReviewErrorCode::ErrorLaunch);
}

}  // namespace
}  // namespace engine
