/*
 * Presses debug keys through the frame loop and checks their effect on the time scale: D sets it
 * to 16 and F back to 1, and D does nothing outside a debug run. The component is made before the
 * debug setting is switched on, so the setting must be read at each press and not at start-up.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/debug/DebugKeys.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(DebugKeys, ActOnlyInADebugRun) {
  engine::World world;
  engine::FrameLoop loop(world);
  engine::GameObject::Create("Avatar")->AddComponent<DebugKeys>();
  loop.RunFrame(kFrame);
  auto press = [&](engine::Key key) {
    loop.RunFrame(kFrame, [&](engine::InputState& in) { in.KeyDown(key); });
    loop.RunFrame(kFrame, [&](engine::InputState& in) { in.KeyUp(key); });
  };
  press(engine::Key::D);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  world.Settings().isDebugBuild = true;
  press(engine::Key::D);
  EXPECT_EQ(engine::Time::TimeScale(), 16.0f);
  press(engine::Key::F);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace game
