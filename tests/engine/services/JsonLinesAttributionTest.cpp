/*
 * Checks the attribution service that appends one JSON line, a token and a time stamp, for each
 * tracked event. The format is compared exactly with a fixed clock, and the default clock is
 * checked by the shape of its stamp. Two failures are covered: a file that cannot be opened and
 * one that opens but refuses writes, each logged once.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/JsonLinesAttribution.h"
#include "support/TestFolder.h"

namespace engine {
namespace {

TEST(JsonLinesAttribution, AppendsOneObjectPerTrackedToken) {
  test::TestFolder folder;
  const auto file = folder.Path() / "data" / JsonLinesAttribution::kFileName;
  {
    JsonLinesAttribution attribution(file, [] { return "T"; });
    attribution.TrackEvent("q4t7ka");
    attribution.TrackEvent("m2x9lc");
  }
  {
    JsonLinesAttribution again(file, [] { return "U"; });
    again.TrackEvent("r8v3ne");
  }
  EXPECT_EQ(test::TestFolder::Read(file),
            "{\"event_token\":\"q4t7ka\",\"time\":\"T\"}\n"
            "{\"event_token\":\"m2x9lc\",\"time\":\"T\"}\n"
            "{\"event_token\":\"r8v3ne\",\"time\":\"U\"}\n");
}

TEST(JsonLinesAttribution, TheTimeStampIsUtcWithMilliseconds) {
  test::TestFolder folder;
  const auto file = folder.Path() / JsonLinesAttribution::kFileName;
  { JsonLinesAttribution(file).TrackEvent("q4t7ka"); }
  const std::string text = test::TestFolder::Read(file);
  const std::string prefix = "{\"event_token\":\"q4t7ka\",\"time\":\"";
  ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
  // Cuts off the prefix and the last three characters, the closing quote, the brace and the line
  // end, which leaves the bare stamp.
  const std::string stamp = text.substr(prefix.size(), text.size() - prefix.size() - 3);
  EXPECT_EQ(text.substr(text.size() - 3), "\"}\n");
  // 2024-05-01T12:00:00.250Z
  ASSERT_EQ(stamp.size(), 24u) << stamp;
  // The fixed positions follow from the layout: 10 characters of date, the T, 8 of time, the dot,
  // 3 digits and the Z make 24, so the T is at 10, the dot at 19 and the Z at 23.
  for (std::size_t i : {4u, 7u}) EXPECT_EQ(stamp[i], '-') << stamp;
  EXPECT_EQ(stamp[10], 'T');
  EXPECT_EQ(stamp[19], '.');
  EXPECT_EQ(stamp[23], 'Z');
}

TEST(JsonLinesAttribution, AFileThatCannotBeOpenedIsSaidOnceAndEventsAreDropped) {
  test::TestFolder folder;
  folder.Write("blocker", "a file where the folder should be");
  LogCapture log;
  JsonLinesAttribution attribution(folder.Path() / "blocker" / JsonLinesAttribution::kFileName);
  EXPECT_FALSE(attribution.IsWriting());
  attribution.TrackEvent("q4t7ka");
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.ContainsFragment("Attribution: cannot write attribution events to"));
}

// A file that opens but stops taking lines (a full disk) is said once; later lines are dropped.
TEST(JsonLinesAttribution, AFileThatStopsTakingLinesIsSaidOnce) {
  // On Linux this device opens normally but fails each write as if the disk were full. Other
  // systems may lack it.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  LogCapture log;
  JsonLinesAttribution attribution("/dev/full");
  ASSERT_TRUE(attribution.IsWriting());
  // Two short lines would fit in a stream's buffer without an error, so the failure shows here
  // only if lines are flushed as they are tracked.
  attribution.TrackEvent("q4t7ka");
  attribution.TrackEvent("m2x9lc");
  EXPECT_FALSE(attribution.IsWriting());
  EXPECT_EQ(log.Texts(), std::vector<std::string>{
                             "Attribution: writing attribution events to /dev/full failed; reports "
                             "go to the log only"});
}

}  // namespace
}  // namespace engine
