// The local advertising network: a rewarded video always ready, paying out after its length
// of real time, one at a time.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/ScriptedAdvertising.h"
#include "engine/services/Services.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ScriptedAdvertising, AVideoPaysOutAfterItsLengthOfRealTimeEvenWithTheGameStopped) {
  engine::World world;
  engine::FrameLoop loop{world};
  auto network = std::make_shared<engine::ScriptedAdvertising>(1.0f);
  engine::Services::Current().Install({.advertising = network});
  engine::Advertising& ads = engine::Services::Current().Ads();
  engine::Time::SetTimeScale(0.0f);  // real time runs on

  int success = 0, failure = 0;
  ASSERT_TRUE(ads.HasRewarded());
  ads.ShowRewarded([&] { ++success; }, [&] { ++failure; });
  EXPECT_TRUE(ads.IsShowingRewarded());
  // A second video while one plays fails at once; the first goes on.
  int second = 0;
  ads.ShowRewarded([&] { second += 10; }, [&] { ++second; });
  EXPECT_EQ(second, 1);

  loop.RunFrames(55, kFrame);
  EXPECT_EQ(success, 0);
  EXPECT_TRUE(ads.IsShowingRewarded());
  loop.RunFrames(10, kFrame);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(failure, 0);
  EXPECT_FALSE(ads.IsShowingRewarded());
  loop.RunFrames(120, kFrame);
  EXPECT_EQ(success, 1);  // once
  engine::Time::SetTimeScale(1.0f);
}

TEST(ScriptedAdvertising, WithoutANetworkNoVideoIsReadyAndARequestFailsAtOnce) {
  engine::World world;
  engine::Services::Current().Install({});
  engine::Advertising& ads = engine::Services::Current().Ads();
  EXPECT_FALSE(ads.HasRewarded());
  int success = 0, failure = 0;
  ads.ShowRewarded([&] { ++success; }, [&] { ++failure; });
  EXPECT_EQ(success, 0);
  EXPECT_EQ(failure, 1);
  EXPECT_FALSE(ads.IsShowingRewarded());
}

}  // namespace
