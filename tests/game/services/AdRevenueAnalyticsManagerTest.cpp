/*
 * Raises paid-impression notifications on a null ad network and checks what the manager passes on
 * to the analytics service: two events per impression with equal parameters. The fixture installs
 * network and service in its world first; creating a manager then starts the dependency check and
 * subscribes it to the network. Results are read back from the recording service's calls and
 * events, from captured log lines, or from the file the JSON lines service writes. Cases that need
 * another service install it in a world of their own before creating the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/JsonLinesEventAnalytics.h"
#include "engine/services/RecordingEventAnalytics.h"
#include "engine/services/Services.h"
#include "engine/time/FrameLoop.h"
#include "game/services/AdRevenueAnalyticsManager.h"
#include "support/TestFolder.h"

namespace game {
namespace {

using engine::AdInfo;
using engine::DependencyStatus;
using engine::EventParameter;
using engine::RecordingEventAnalytics;

// A world with the recording analytics and a network whose notifications the test raises.
class AdRevenueAnalyticsManagerTest : public ::testing::Test {
 protected:
  void Install(std::shared_ptr<engine::EventAnalytics> service) {
    engine::Services::Of(world).Install({.adMediation = network, .eventAnalytics = service});
  }
  void SetUp() override { Install(analytics); }

  // Takes no world: the manager lands in the current one, so a test that has just declared a local
  // World gets it there, with that world's services. Install must come first, because creation
  // already calls the analytics service.
  AdRevenueAnalyticsManager* Create() {
    return engine::GameObject::Create("AdRevenueAnalyticsManager")
        ->AddComponent<AdRevenueAnalyticsManager>();
  }

  // Declared before the loop, which binds to it: members are built in this order and destroyed in
  // reverse.
  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::NullAdMediation> network = std::make_shared<engine::NullAdMediation>();
  std::shared_ptr<RecordingEventAnalytics> analytics = std::make_shared<RecordingEventAnalytics>();
};

// The result is compared as a vector, so the order of the parameters counts as well as their
// content. Source and unit name repeat the fields of kImpression and must change with them.
std::vector<EventParameter> Expected(const std::string& format, double value) {
  return {{"ad_platform", std::string("ad_mediation")},
          {"ad_source", std::string("Simulated Network")},
          {"ad_unit_name", std::string("0123456789abcdef")},
          {"ad_format", format},
          {"value", value},
          {"currency", std::string("USD")}};
}

// The third field, "level_end", has no counterpart in Expected: a report that carried it would
// fail the comparison.
const AdInfo kImpression{"0123456789abcdef", "Simulated Network", "level_end", 0.0123};

// Each format's notification gives the two reports, in order, with the format's text.
TEST_F(AdRevenueAnalyticsManagerTest, EachPaidImpressionIsReportedTwiceWithItsFormat) {
  Create();
  struct Case {
    // A reference, so Invoke reaches the network's own event, the one the manager subscribed to;
    // it stays callable through a const Case.
    engine::AdEvent<const std::string&, const AdInfo&>& notification;
    std::string format;
  };
  for (const Case& c : {Case{network->RewardedRevenuePaid, "Rewarded Video"},
                        Case{network->InterstitialRevenuePaid, "Fullscreen"},
                        Case{network->BannerRevenuePaid, "Banner"}}) {
    // Drops the previous format's pair, so the exact comparison below sees two events and not four
    // or six.
    analytics->Clear();
    // The id passed here differs from the one inside kImpression, which proves that ad_unit_name
    // is taken from the AdInfo.
    c.notification.Invoke("the event's own unit id", kImpression);
    const std::vector<RecordingEventAnalytics::Event> expected = {
        {"ad_impression", Expected(c.format, 0.0123)},
        {"custom_ad_impression", Expected(c.format, 0.0123)}};
    EXPECT_EQ(analytics->Events(), expected) << c.format;
  }
}

// At creation: the check, then (in its continuation) collection on and the default instance.
TEST_F(AdRevenueAnalyticsManagerTest, AnAvailableServiceIsSwitchedOnAndItsInstanceObtained) {
  // Has to be set before Create, which issues the check; holding the answer back lets the first
  // expectation see the check alone.
  analytics->answerAtOnce = false;
  engine::LogCapture log;
  Create();
  EXPECT_EQ(analytics->Calls(), std::vector<std::string>{"CheckAndFixDependenciesAsync"});
  EXPECT_EQ(analytics->AnswerDependencyCheck(), 1);
  EXPECT_EQ(analytics->Calls(), (std::vector<std::string>{"CheckAndFixDependenciesAsync",
                                                          "SetAnalyticsCollectionEnabled true",
                                                          "ObtainDefaultInstance"}));
  EXPECT_EQ(log.Lines().size(), 0u);
}

// Any other answer still switches collection on, obtains nothing, and says which status.
TEST_F(AdRevenueAnalyticsManagerTest, AFailedCheckIsLoggedByItsStatus) {
  struct Case {
    DependencyStatus status;
    const char* name;
  };
  for (const Case c : {Case{DependencyStatus::UnavailableMissing, "UnavailableMissing"},
                       Case{DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
                       Case{DependencyStatus::UnavailableOther, "UnavailableOther"}}) {
    // A new world per status, since a second manager beside a living one would remove itself; this
    // one goes with its world at the end of the pass.
    engine::World fresh;
    auto service = std::make_shared<RecordingEventAnalytics>();
    service->status = c.status;
    engine::Services::Of(fresh).Install({.adMediation = network, .eventAnalytics = service});
    engine::LogCapture log;
    Create();
    EXPECT_EQ(service->Calls(), (std::vector<std::string>{"CheckAndFixDependenciesAsync",
                                                          "SetAnalyticsCollectionEnabled true"}))
        << c.name;
    EXPECT_TRUE(
        log.Contains(std::string("Could not resolve all analytics dependencies: ") + c.name))
        << c.name;
  }
}

// A second manager removes itself and hears nothing; a manager gone leaves the network.
TEST_F(AdRevenueAnalyticsManagerTest, OneManagerReportsAndNoneAfterItIsGone) {
  AdRevenueAnalyticsManager* first = Create();
  // An ObjectRef can still be asked Alive() once the object is destroyed, where a raw pointer
  // would dangle.
  const engine::ObjectRef<engine::GameObject> second(&Create()->gameObject());
  EXPECT_EQ(AdRevenueAnalyticsManager::Instance(), first);
  loop.RunFrames(1, 1.0f / 60.0f);
  EXPECT_FALSE(second.Alive());
  network->RewardedRevenuePaid.Invoke("unit", kImpression);
  // Two names for one impression; four would mean that the second manager had subscribed too.
  EXPECT_EQ(analytics->Names(),
            (std::vector<std::string>{"ad_impression", "custom_ad_impression"}));

  analytics->Clear();
  engine::Destroy(&first->gameObject());
  loop.RunFrames(1, 1.0f / 60.0f);
  EXPECT_EQ(AdRevenueAnalyticsManager::Instance(), nullptr);
  network->RewardedRevenuePaid.Invoke("unit", kImpression);
  network->InterstitialRevenuePaid.Invoke("unit", kImpression);
  network->BannerRevenuePaid.Invoke("unit", kImpression);
  EXPECT_TRUE(analytics->Events().empty());
  // The network outlives the manager, so a handler left behind would be called on a destroyed
  // object. Empty lists show that it unsubscribed from all three formats.
  EXPECT_TRUE(network->RewardedRevenuePaid.Empty());
  EXPECT_TRUE(network->InterstitialRevenuePaid.Empty());
  EXPECT_TRUE(network->BannerRevenuePaid.Empty());
}

// The local service end to end: the check answered on its worker, the reports in the file.
TEST_F(AdRevenueAnalyticsManagerTest, WithTheFileServiceTheReportsAreLinesOfEventsJsonl) {
  // Declared outside the block below, so the folder is still there when the file is read after the
  // service has gone.
  test::TestFolder folder;
  const auto file = folder.Path() / engine::JsonLinesEventAnalytics::kFileName;
  {
    engine::World local;
    auto service = std::make_shared<engine::JsonLinesEventAnalytics>(file);
    engine::Services::Of(local).Install({.adMediation = network, .eventAnalytics = service});
    Create();
    network->BannerRevenuePaid.Invoke("unit", {"fedcba9876543210", "Net", "", 0.5});
  }  // the service goes with the world, after its worker has answered
  // ordered_json keeps the keys as they stand in the file; plain json would sort them, and the
  // dump comparison below could not check their order.
  std::vector<nlohmann::ordered_json> lines;
  std::istringstream in(test::TestFolder::Read(file));
  // A malformed or blank line makes parse throw and fails the test; the newline ending the last
  // line adds no extra entry.
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  // ASSERT rather than EXPECT, because indexing a shorter vector below would be undefined
  // behaviour.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "ad_impression");
  EXPECT_EQ(lines[1]["name"], "custom_ad_impression");
  for (const nlohmann::ordered_json& line : lines) {
    EXPECT_EQ(line["params"].dump(),
              "{\"ad_platform\":\"ad_mediation\",\"ad_source\":\"Net\",\"ad_unit_name\":"
              "\"fedcba9876543210\",\"ad_format\":\"Banner\",\"value\":0.5,\"currency\":\"USD\"}");
    // The time differs from run to run, so only its type is checked.
    EXPECT_TRUE(line["time"].is_string());
  }
}

}  // namespace
}  // namespace game
