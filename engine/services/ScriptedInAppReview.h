// The in-app review service for tests: each step answers what the test scripted, at once
// or when the test says so. The last callback of each step is kept, so a test can answer
// again (a duplicate) or after the asker is gone (a late answer).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/InAppReview.h"

namespace engine {

class ScriptedInAppReview final : public InAppReview {
 public:
  // What the request step answers, and whether it hands back a token with it.
  ReviewErrorCode requestAnswer = ReviewErrorCode::NoError;
  bool giveToken = true;
  ReviewErrorCode launchAnswer = ReviewErrorCode::NoError;
  // Off: nothing is answered until AnswerRequest / AnswerLaunch.
  bool answerAtOnce = true;

  void RequestReviewFlow(
      std::function<void(ReviewErrorCode, std::shared_ptr<ReviewToken>)> done) override;
  void LaunchReviewFlow(std::shared_ptr<ReviewToken> token,
                        std::function<void(ReviewErrorCode)> done) override;

  // Answers the last request (launch) with the scripted answer; false when none was made.
  bool AnswerRequest();
  bool AnswerLaunch();

  // "RequestReviewFlow", "LaunchReviewFlow <token id>" (or "LaunchReviewFlow no token").
  const std::vector<std::string>& Calls() const { return _calls; }

 private:
  std::vector<std::string> _calls;
  std::function<void(ReviewErrorCode, std::shared_ptr<ReviewToken>)> _request;
  std::function<void(ReviewErrorCode)> _launch;
  int _tokens = 0;
};

}  // namespace engine
