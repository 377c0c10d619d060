// The in-app review service, in its two asynchronous steps: request a review flow (an
// error code and a token), then launch it with the token (an error code). The desktop asks
// in a small dialog; headless runs log it; tests script the answers. Answers come on the
// main thread, in a later frame or at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class ReviewErrorCode { NoError = 0, ErrorFlowRequest, ErrorLaunch, ErrorUnavailable };

// What the request step hands back; the launch step needs it.
struct ReviewToken {
  std::string id;
};

class InAppReview {
 public:
  virtual ~InAppReview() = default;
  virtual void RequestReviewFlow(
      std::function<void(ReviewErrorCode, std::shared_ptr<ReviewToken>)> done) = 0;
  virtual void LaunchReviewFlow(std::shared_ptr<ReviewToken> token,
                                std::function<void(ReviewErrorCode)> done) = 0;
};

// The stand-in: the service is not there; a request fails at once.
class NullInAppReview final : public InAppReview {
 public:
  void RequestReviewFlow(
      std::function<void(ReviewErrorCode, std::shared_ptr<ReviewToken>)> done) override {
    if (done) done(ReviewErrorCode::ErrorUnavailable, nullptr);
  }
  void LaunchReviewFlow(std::shared_ptr<ReviewToken>,
                        std::function<void(ReviewErrorCode)> done) override {
    if (done) done(ReviewErrorCode::ErrorUnavailable);
  }
};

}  // namespace engine
