#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read log lines through a capture sink; keep the console quiet.
  engine::Log::InitForTests();
  return RUN_ALL_TESTS();
}
