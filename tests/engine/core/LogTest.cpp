/*
 * Checks that a LogCapture keeps the formatted text and level of lines logged during its life, and
 * none from before it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, CaptureSeesOnlyItsOwnLifetime) {
  engine::Log::Info("before");
  engine::LogCapture capture;
  engine::Log::Info("PoolManager: {} - empty", "Money");
  engine::Log::Error("bad {}", 1);
  EXPECT_TRUE(capture.Contains("PoolManager: Money - empty"));
  EXPECT_FALSE(capture.Contains("before"));
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[1].level, spdlog::level::err);
}
