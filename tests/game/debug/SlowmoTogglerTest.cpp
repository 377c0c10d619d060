/*
 * Drives SlowmoToggler on and off from a time scale of 4 and checks the global scale, the reported
 * state and the frame's game-time step.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/debug/SlowmoToggler.h"

namespace {

using game::SlowmoToggler;

TEST(SlowmoToggler, SlowsTheGameToAQuarterAndBackToNormalFromAnySpeed) {
  engine::World world;
  engine::FrameLoop loop{world};
  auto* toggler = engine::GameObject::Create("Slowmo")->AddComponent<SlowmoToggler>();
  // Starting at 4 rather than 1 tells a reset to normal apart from a restore of the earlier speed.
  engine::Time::SetTimeScale(4.0f);
  EXPECT_FALSE(toggler->IsSlowmo());
  toggler->Slowmo(true);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  EXPECT_TRUE(toggler->IsSlowmo());
  loop.RunFrame(1.0f / 60.0f);
  EXPECT_NEAR(world.TimeData().deltaTime, 0.25f / 60.0f, 1e-6f);  // game time a quarter
  toggler->Slowmo(false);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);  // normal, not the 4 it was before
  EXPECT_FALSE(toggler->IsSlowmo());
}

}  // namespace
