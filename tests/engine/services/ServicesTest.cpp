#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/InMemoryRemoteConfig.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {
namespace {

TEST(Services, EmptySlotsAnswerStandInsThatDoNoHarm) {
  World world;
  Services& services = Services::Current();
  EXPECT_EQ(&services, &Services::Of(world));
  EXPECT_EQ(services.Remote().GetInt("rate_us_level", 4), 4);
  services.Analytics().Record({"level_started", 1, std::nullopt});
  services.Haptic().Play(HapticKind::Success);

  // The store stand-in keeps values for the run, and says once that it is not on disk.
  LogCapture log;
  const auto store = services.Store();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->Set("save", "x"));
  // Asking again must give the same object, or the value just saved would be lost to the next
  // caller. Neither the Set nor this second call adds a log line.
  EXPECT_EQ(services.Store(), store);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.ContainsFragment("no key-value store was set up"));
}

TEST(Services, InstalledServicesAreTheOnesHandedOut) {
  World world;
  auto store = std::make_shared<MemoryKeyValueStore>();
  auto analytics = std::make_shared<RecordingAnalyticsSink>();
  auto haptics = std::make_shared<RecordingHaptics>();
  Services::Of(world).Install(
      {store, std::make_shared<InMemoryRemoteConfig>(InMemoryRemoteConfig{{"unlock_wait", 0.25}}),
       analytics, haptics});

  Services& services = Services::Current();
  EXPECT_EQ(services.Store(), store);
  EXPECT_FLOAT_EQ(services.Remote().GetFloat("unlock_wait", 0.5f), 0.25f);
  services.Analytics().Record({"stage_completed", 2, AnalyticsParams::New().Set("area", 1)});
  services.Haptic().Play(HapticKind::MediumImpact);
  // The test keeps its own shared pointers to the recorders, so it can read what arrived through
  // the services.
  EXPECT_EQ(analytics->Names(), std::vector<std::string>{"stage_completed"});
  EXPECT_EQ(haptics->Played(), std::vector<HapticKind>{HapticKind::MediumImpact});

  // Installing again replaces the whole set: what is left out goes back to its stand-in.
  services.Install({});
  services.Analytics().Record({"after", 3, std::nullopt});
  EXPECT_EQ(analytics->Events().size(), 1u);
  EXPECT_EQ(services.Remote().GetFloat("unlock_wait", 0.5f), 0.5f);
}

// Each world has its own set: nothing installed for one test reaches the next.
TEST(Services, BelongToTheirWorld) {
  auto analytics = std::make_shared<RecordingAnalyticsSink>();
  {
    World first;
    Services::Of(first).Install({.analytics = analytics});
    {
      World second;
      // The inner world is the current one while it lives, and it has no sink of its own. Once it
      // is destroyed, Current answers the outer world again, so "in_first" reaches the sink.
      Services::Current().Analytics().Record({"in_second", 1, std::nullopt});
    }
    Services::Current().Analytics().Record({"in_first", 1, std::nullopt});
  }
  World later;
  Services::Current().Analytics().Record({"in_later", 1, std::nullopt});
  EXPECT_EQ(analytics->Names(), std::vector<std::string>{"in_first"});
}

}  // namespace
}  // namespace engine
