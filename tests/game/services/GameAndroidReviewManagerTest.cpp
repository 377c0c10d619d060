/*
 * Follows the in-app review flow from the rating prompt to its report, against a fake review
 * service whose answers the tests choose. ShowRateUs starts the flow: the manager requests a
 * review token, launches the review with it and reports rate_us_shown if the launch went well. The
 * tests vary the answers, hold them back or repeat them, and destroy the manager between the
 * steps. They read the service's calls, the analytics, the log, the stored save and the token the
 * manager holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/services/GameAndroidReviewManager.h"
#include "game/services/RateUsManager.h"
#include "support/RatingRun.h"
#include "support/StoredSave.h"

namespace game {
namespace {

using engine::ReviewErrorCode;
using testsupport::RatingRun;

// Given to each run as the prompt's level and set as the level counter, so that ShowRateUs starts
// the flow.
constexpr int kRateUsLevel = 2;

// Only a launch without an error is reported; an error at either step, or a request without a
// token, ends the flow. Whatever the outcome, the prompt stays marked as shown.
TEST(GameAndroidReviewManager, OnlyALaunchWithoutAnErrorIsReported) {
  struct Case {
    const char* what;
    ReviewErrorCode request;
    bool token;
    ReviewErrorCode launch;
    std::vector<std::string> calls;
    bool reported;
    const char* logged;
  };
  // In the case of the missing service both an error and the lack of a token are present, and the
  // error is what gets logged: it is looked at before the token.
  const std::vector<Case> cases = {
      {"all well",
       ReviewErrorCode::NoError,
       true,
       ReviewErrorCode::NoError,
       {"RequestReviewFlow", "LaunchReviewFlow review-1"},
       true,
       nullptr},
      {"request fails",
       ReviewErrorCode::ErrorFlowRequest,
       true,
       ReviewErrorCode::NoError,
       {"RequestReviewFlow"},
       false,
       "Review flow request failed: ErrorFlowRequest"},
      {"service missing",
       ReviewErrorCode::ErrorUnavailable,
       false,
       ReviewErrorCode::NoError,
       {"RequestReviewFlow"},
       false,
       "Review flow request failed: ErrorUnavailable"},
      {"no token",
       ReviewErrorCode::NoError,
       false,
       ReviewErrorCode::NoError,
       {"RequestReviewFlow"},
       false,
       "Review flow request gave no review token"},
      {"launch fails",
       ReviewErrorCode::NoError,
       true,
       ReviewErrorCode::ErrorLaunch,
       {"RequestReviewFlow", "LaunchReviewFlow review-1"},
       false,
       "Review flow launch failed: ErrorLaunch"},
  };
  for (const Case& c : cases) {
    // A store for each case, as the prompt is marked as shown in it and that mark would carry over
    // into the next case.
    auto store = std::make_shared<engine::MemoryKeyValueStore>();
    RatingRun run(store, kRateUsLevel);
    run.review->requestAnswer = c.request;
    run.review->giveToken = c.token;
    run.review->launchAnswer = c.launch;
    run.saves->state.levelCounter = kRateUsLevel;
    engine::LogCapture log;
    RateUsManager::ShowRateUs();
    run.Run(5);
    EXPECT_EQ(run.review->Calls(), c.calls) << c.what;
    EXPECT_EQ(run.analytics->Names(),
              c.reported ? std::vector<std::string>{"rate_us_shown"} : std::vector<std::string>{})
        << c.what;
    // Null means that the case names no message, so the log is not checked.
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
    EXPECT_TRUE(testsupport::StoredSave(*store).isRateUsShown) << c.what;
    // The token is let go at the end of the flow, whether it succeeded or failed.
    EXPECT_EQ(run.reviewManager->PlayReviewInfo(), nullptr) << c.what;
  }
}

// Answers that come frames later are waited for; a second answer to a step changes nothing.
TEST(GameAndroidReviewManager, LateAndRepeatedAnswersCountOnce) {
  RatingRun run(std::make_shared<engine::MemoryKeyValueStore>(), kRateUsLevel);
  run.review->answerAtOnce = false;
  run.saves->state.levelCounter = kRateUsLevel;
  RateUsManager::ShowRateUs();
  // Half a second of frames without an answer must not start the launch.
  run.Run(30);
  EXPECT_EQ(run.review->Calls(), std::vector<std::string>{"RequestReviewFlow"});

  run.review->AnswerRequest();
  run.review->AnswerRequest();  // a duplicate, with another token
  run.Run(3);
  EXPECT_EQ(run.review->Calls(),
            (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow review-1"}));
  // Stops the test on null, since the next line reads through the pointer.
  ASSERT_NE(run.reviewManager->PlayReviewInfo(), nullptr);
  EXPECT_EQ(run.reviewManager->PlayReviewInfo()->id, "review-1");  // held until the launch ends

  run.review->AnswerLaunch();
  run.review->AnswerLaunch();
  run.Run(3);
  // One report although the launch was answered twice.
  EXPECT_EQ(run.analytics->Names(), std::vector<std::string>{"rate_us_shown"});
  EXPECT_EQ(run.reviewManager->PlayReviewInfo(), nullptr);
}

// The manager gone while the service still owes an answer: the answer finds nothing to touch
// (the sanitizer build would see it), and nothing is reported.
TEST(GameAndroidReviewManager, AnAnswerAfterTheManagerIsGoneChangesNothing) {
  struct Case {
    const char* what;
    bool answerRequestFirst;
  };
  // The manager can go at either of the two points where it waits for the service.
  for (const Case c : {Case{"request owed", false}, Case{"launch owed", true}}) {
    RatingRun run(std::make_shared<engine::MemoryKeyValueStore>(), kRateUsLevel);
    run.review->answerAtOnce = false;
    run.saves->state.levelCounter = kRateUsLevel;
    RateUsManager::ShowRateUs();
    // Takes the flow one step further: with the request answered, the frames let it call the
    // launch, so the launch is the answer still owed.
    if (c.answerRequestFirst) {
      run.review->AnswerRequest();
      run.Run(2);
      ASSERT_EQ(run.review->Calls().size(), 2u) << c.what;
    }
    engine::Destroy(&run.reviewManager->gameObject());
    // Destruction takes effect in this frame. After it the test speaks only to the service, not
    // through the manager's pointer.
    run.Run(1);
    EXPECT_EQ(GameAndroidReviewManager::Instance(), nullptr) << c.what;
    // Both answers are given in both cases, so one of them always comes for a step that is not
    // waiting.
    run.review->AnswerRequest();
    run.review->AnswerLaunch();
    run.Run(3);
    // The counts are those from before the destruction: a late token does not lead to a launch.
    EXPECT_EQ(run.review->Calls().size(), c.answerRequestFirst ? 2u : 1u) << c.what;
    EXPECT_TRUE(run.analytics->Events().empty()) << c.what;
  }
}

}  // namespace
}  // namespace game
