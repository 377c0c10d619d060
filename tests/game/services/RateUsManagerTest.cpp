#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/services/RateUsManager.h"
#include "support/BootedGame.h"
#include "support/RatingRun.h"
#include "support/StoredSave.h"

namespace game {
namespace {

using testsupport::RatingRun;
using testsupport::StoredSave;

constexpr int kRateUsLevel = 3;

class RateUsManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
};

// On the rating level: the log line, the flag saved (stored as the frame ends), the review's
// two steps, then "rate_us_shown" with the level counter. Asked again: nothing more.
TEST_F(RateUsManagerTest, OnTheRatingLevelThePromptIsShownOnceAndSaved) {
  RatingRun run(store, kRateUsLevel);
  run.saves->state.levelCounter = kRateUsLevel;
  engine::LogCapture log;
  run.review->answerAtOnce = false;
  RateUsManager::ShowRateUs();
  EXPECT_TRUE(log.Contains("Show Rate Us!"));
  EXPECT_TRUE(StoredSave(*store).isRateUsShown);
  EXPECT_EQ(run.review->Calls(), std::vector<std::string>{"RequestReviewFlow"});

  run.review->AnswerRequest();
  run.Run(1);
  run.review->AnswerLaunch();
  run.Run(1);
  EXPECT_EQ(run.review->Calls(),
            (std::vector<std::string>{"RequestReviewFlow", "LaunchReviewFlow review-1"}));
  ASSERT_EQ(run.analytics->Events().size(), 1u);
  EXPECT_EQ(run.analytics->Events()[0],
            (engine::AnalyticsEvent{"rate_us_shown", kRateUsLevel, {}}));

  RateUsManager::ShowRateUs();
  run.Run(5);
  EXPECT_EQ(log.Count("Show Rate Us!"), 1u);
  EXPECT_EQ(run.review->Calls().size(), 2u);
  EXPECT_EQ(run.analytics->Events().size(), 1u);
}

// Before the level, past it, or once shown: nothing at all.
TEST_F(RateUsManagerTest, AnyOtherLevelOrAPromptAlreadyShownDoesNothing) {
  struct Case {
    int levelCounter;
    bool shown;
  };
  for (const Case c : {Case{0, false}, Case{2, false}, Case{4, false}, Case{40, false},
                       Case{kRateUsLevel, true}}) {
    auto fresh = std::make_shared<engine::MemoryKeyValueStore>();
    RatingRun run(fresh, kRateUsLevel);
    run.saves->state.levelCounter = c.levelCounter;
    run.saves->state.isRateUsShown = c.shown;
    engine::LogCapture log;
    RateUsManager::ShowRateUs();
    run.Run(5);
    EXPECT_FALSE(log.Contains("Show Rate Us!")) << c.levelCounter;
    EXPECT_TRUE(run.review->Calls().empty()) << c.levelCounter;
    EXPECT_EQ(run.saves->state.isRateUsShown, c.shown) << c.levelCounter;
    EXPECT_TRUE(run.analytics->Events().empty()) << c.levelCounter;
  }
}

// The timer fires once per run: a player still on level 2 then is not asked in that run, even
// on reaching level 3; the next run, on level 3, asks; no run after that does.
TEST_F(RateUsManagerTest, APlayerWhoReachesTheLevelAfterTheTimerIsAskedInALaterRun) {
  {
    RatingRun first(store, kRateUsLevel);
    first.saves->state.levelCounter = 2;
    RateUsManager::ShowRateUs();  // the timer of this run, on level 2
    first.saves->state.levelCounter = kRateUsLevel;
    first.saves->Save();
    first.Run(5);
    EXPECT_TRUE(first.review->Calls().empty());
  }
  {
    RatingRun second(store, kRateUsLevel);
    ASSERT_EQ(second.saves->state.levelCounter, kRateUsLevel);
    engine::LogCapture log;
    RateUsManager::ShowRateUs();
    second.Run(5);
    EXPECT_TRUE(log.Contains("Show Rate Us!"));
    EXPECT_EQ(second.review->Calls().size(), 2u);
    EXPECT_EQ(second.analytics->Events().size(), 1u);
  }
  {
    RatingRun third(store, kRateUsLevel);
    EXPECT_TRUE(third.saves->state.isRateUsShown);
    RateUsManager::ShowRateUs();
    third.Run(5);
    EXPECT_TRUE(third.review->Calls().empty());
  }
}

// The boot scene holds one of each manager of the prompt; a second copy removes its object.
TEST_F(RateUsManagerTest, TheBootSceneHasOneRatingAndOneReviewManager) {
  testsupport::BootedGame scene;
  RateUsManager* rateUs = RateUsManager::Instance();
  GameAndroidReviewManager* review = GameAndroidReviewManager::Instance();
  ASSERT_NE(rateUs, nullptr);
  ASSERT_NE(review, nullptr);
  const engine::ObjectRef<engine::GameObject> secondRateUs(
      &engine::GameObject::Create("RateUsManager")->AddComponent<RateUsManager>()->gameObject());
  const engine::ObjectRef<engine::GameObject> secondReview(
      &engine::GameObject::Create("GameAndroidReviewManager")
           ->AddComponent<GameAndroidReviewManager>()
           ->gameObject());
  scene.Run(1);
  EXPECT_FALSE(secondRateUs.Alive());
  EXPECT_FALSE(secondReview.Alive());
  EXPECT_EQ(RateUsManager::Instance(), rateUs);
  EXPECT_EQ(GameAndroidReviewManager::Instance(), review);
}

}  // namespace
}  // namespace game
