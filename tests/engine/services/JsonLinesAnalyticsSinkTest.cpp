/*
 * Checks the ordered parameter list of an analytics report and the sink that writes each report as
 * one JSON line. The sink gets its time stamp from a clock passed in, so a fixed string makes the
 * whole file comparable byte for byte. Reports are lost, not queued, when the file cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

TEST(AnalyticsParams, KeepTheOrderKeysWereSetIn) {
  const AnalyticsParams p = AnalyticsParams::New()
                                .Set("area", 2)
                                .Set("upgrade_type", "PlayerCapacity")
                                .Set("name", "Player");
  ASSERT_EQ(p.Entries().size(), 3u);
  EXPECT_EQ(p.Entries()[0].key, "area");
  EXPECT_EQ(p.Entries()[1].key, "upgrade_type");
  EXPECT_EQ(p.Entries()[2].key, "name");
  EXPECT_EQ(std::get<int>(p.Entries()[0].value), 2);
  EXPECT_EQ(std::get<std::string>(p.Entries()[2].value), "Player");

  // A key set again keeps its place and takes the new value.
  AnalyticsParams q = p;
  q.Set("area", 5);
  EXPECT_EQ(q.Entries().size(), 3u);
  EXPECT_EQ(std::get<int>(*q.Find("area")), 5);
}

// The file format: one object per line, "params" in the order set ({} when none), appended.
TEST(JsonLinesAnalyticsSink, AppendsOneObjectPerReport) {
  test::TestFolder folder;
  const auto file = folder.Path() / "data" / JsonLinesAnalyticsSink::kFileName;
  {
    // The folder "data" does not exist yet, so the sink has to create it. The block ends the
    // sink's life before another opens the same file, which must append and not truncate.
    JsonLinesAnalyticsSink sink(file, [] { return "T"; });
    // The byte FF is not valid UTF-8 and cannot stand in JSON. It is written as the replacement
    // character, EF BF BD, and the rest of the report survives.
    sink.Record({"upgrade_applied_rw", 4,
                 AnalyticsParams::New().Set("area", 2).Set("name", "Worker").Set("x", "\xff")});
  }
  {
    JsonLinesAnalyticsSink again(file, [] { return "U"; });
    again.Record({"stage_completed", 5, std::nullopt});
  }
  EXPECT_EQ(test::TestFolder::Read(file),
            "{\"name\":\"upgrade_applied_rw\",\"level\":4,\"params\":{\"area\":2,"
            "\"name\":\"Worker\",\"x\":\"\xEF\xBF\xBD\"},\"time\":\"T\"}\n"
            "{\"name\":\"stage_completed\",\"level\":5,\"params\":{},\"time\":\"U\"}\n");
}

TEST(JsonLinesAnalyticsSink, AFileThatCannotBeOpenedIsSaidOnceAndReportsAreDropped) {
  test::TestFolder folder;
  // A plain file takes the folder's name, so the path below it can be neither created nor opened.
  folder.Write("blocker", "a file where the folder should be");
  LogCapture log;
  JsonLinesAnalyticsSink sink(folder.Path() / "blocker" / "analytics.jsonl",
                              JsonLinesAnalyticsSink::Clock(), "Client");
  EXPECT_FALSE(sink.IsWriting());
  sink.Record({"rate_us_shown", 1, std::nullopt});  // dropped, and no second line
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.ContainsFragment("Client: cannot write analytics to"));
}

}  // namespace
}  // namespace engine
