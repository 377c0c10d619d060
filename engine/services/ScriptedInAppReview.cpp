/*
 * Logs each call and keeps its callback; with answerAtOnce set, the callback runs before the call
 * itself returns. Otherwise the Answer methods run it, as often as they are called.
 */
#include "engine/services/ScriptedInAppReview.h"

#include <utility>

namespace engine {

void ScriptedInAppReview::RequestReviewFlow(
    std::function<void(ReviewErrorCode, std::shared_ptr<ReviewToken>)> done) {
  _calls.push_back("RequestReviewFlow");
  _request = std::move(done);
  if (answerAtOnce) AnswerRequest();
}

void ScriptedInAppReview::LaunchReviewFlow(std::shared_ptr<ReviewToken> token,
                                           std::function<void(ReviewErrorCode)> done) {
  _calls.push_back(token ? "LaunchReviewFlow " + token->id : "LaunchReviewFlow no token");
  _launch = std::move(done);
  if (answerAtOnce) AnswerLaunch();
}

bool ScriptedInAppReview::AnswerRequest() {
  if (!_request) return false;
  // Ids count up from "review-1"; an answer without a token uses up no number.
  auto token =
      giveToken ? std::make_shared<ReviewToken>(ReviewToken{"review-" + std::to_string(++_tokens)})
                : nullptr;
  // A copy: the answer may start another request, which replaces the kept callback.
  auto request = _request;
  request(requestAnswer, std::move(token));
  return true;
}

bool ScriptedInAppReview::AnswerLaunch() {
  if (!_launch) return false;
  // Copied for the same reason as the request: the callback may launch again and replace _launch
  // while it runs.
  auto launch = _launch;
  launch(launchAnswer);
  return true;
}

}  // namespace engine
