/*
 * Checks that a report made through a static call reaches the analytics sink of the running world
 * and also writes one log line. One test keeps the events in memory and compares them as values;
 * the other writes them to a file and compares the exact text. Both create the log capture before
 * any world, so that it outlives the scopes in which the reports are made.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/services/Services.h"
#include "game/services/Tundrel.h"
#include "support/TestFolder.h"

namespace game {
namespace {

using engine::AnalyticsEvent;
using engine::JsonLinesAnalyticsSink;
using engine::RecordingAnalyticsSink;

// A world whose analytics service is `sink`.
struct AnalyticsWorld {
  explicit AnalyticsWorld(std::shared_ptr<engine::AnalyticsSink> sink) {
    // `world` is a member, so it is already built when this body runs and can be given its sink
    // directly.
    engine::Services::Of(world).Install({.analytics = std::move(sink)});
  }
  engine::World world;
};

TEST(Tundrel, ReportsGoToTheWorldsAnalyticsAndTheLog) {
  // Shared with the test, so the events can still be read after the world that used the sink is
  // gone.
  auto sink = std::make_shared<RecordingAnalyticsSink>();
  engine::LogCapture log;
  {
    AnalyticsWorld running(sink);
    Tundrel::LevelStarted(3);
    Tundrel::Event("model_unlocked", 3, Params::New().Set("area", 1).Set("name", "Model2"));
    Tundrel::Event("rate_us_shown", 3);
    Tundrel::LevelCompleted(3);
  }
  {
    engine::World another;  // its own services: the sink above hears nothing
    Tundrel::Event("after", 1);
  }
  EXPECT_EQ(sink->Names(), (std::vector<std::string>{"level_started", "model_unlocked",
                                                     "rate_us_shown", "level_completed"}));
  EXPECT_EQ(sink->Events()[0], (AnalyticsEvent{"level_started", 3, std::nullopt}));
  EXPECT_EQ(sink->Events()[1].parameters, Params::New().Set("area", 1).Set("name", "Model2"));
  EXPECT_FALSE(sink->Events()[2].parameters.has_value());
  // Five lines against the sink's four events, because the capture spans both worlds. Text values
  // are quoted and numbers are not.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "Tundrel: level_started level 3",
                             "Tundrel: model_unlocked level 3 {area: 1, name: \"Model2\"}",
                             "Tundrel: rate_us_shown level 3", "Tundrel: level_completed level 3",
                             "Tundrel: after level 1"}));
}

TEST(Tundrel, WithTheFileSinkEachReportIsOneLineThereAndOneInTheLog) {
  test::TestFolder folder;
  const auto file = folder.Path() / "data" / JsonLinesAnalyticsSink::kFileName;
  engine::LogCapture log;
  {
    // The time source returns fixed text, which lets the whole line be compared.
    AnalyticsWorld running(std::make_shared<JsonLinesAnalyticsSink>(file, [] { return "T"; }));
    Tundrel::Event(
        "upgrade_applied_rw", 4,
        Params::New().Set("area", 2).Set("upgrade_type", "WorkerSpeed").Set("name", "Worker"));
    Tundrel::LevelCompleted(4);
  }
  {
    // A second run appends.
    JsonLinesAnalyticsSink again(file, [] { return "U"; });
    again.Record({"stage_completed", 5, std::nullopt});
  }
  // An event without parameters is written with an empty object. The "T" lines standing before the
  // "U" line show that opening the file again kept its contents.
  EXPECT_EQ(test::TestFolder::Read(file),
            "{\"name\":\"upgrade_applied_rw\",\"level\":4,\"params\":{\"area\":2,"
            "\"upgrade_type\":\"WorkerSpeed\",\"name\":\"Worker\"},\"time\":\"T\"}\n"
            "{\"name\":\"level_completed\",\"level\":4,\"params\":{},\"time\":\"T\"}\n"
            "{\"name\":\"stage_completed\",\"level\":5,\"params\":{},\"time\":\"U\"}\n");
  EXPECT_TRUE(
      log.Contains("Tundrel: upgrade_applied_rw level 4 {area: 2, upgrade_type: \"WorkerSpeed\", "
                   "name: \"Worker\"}"));
}

}  // namespace
}  // namespace game
