/*
 * Checks that a panel's anchors take the safe area as fractions of the screen, with zero offsets,
 * on the first frame and not again.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SetPanelBounds.h"

namespace game {
namespace {

TEST(SetPanelBounds, FitsItsPanelToTheSafeAreaOnceWhenItFirstRuns) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::InputState& input = engine::InputState::Current();
  input.SetScreenSize({1080, 2340});
  input.SetSafeArea({0, 100, 1080, 2100});  // a notch at the top, a bar at the bottom
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  auto* rect = panel->AddComponent<engine::RectTransform>();
  panel->AddComponent<SetPanelBounds>();
  EXPECT_EQ(SetPanelBounds::GetSafeAreaX(), 0.0f);
  loop.RunFrames(1);
  // The area's lower edge gives 100 / 2340 = 0.0427 and its upper edge (100 + 2100) / 2340 =
  // 0.9402; the full width gives 0 and 1.
  EXPECT_FLOAT_EQ(rect->anchorMin.x, 0.0f);
  EXPECT_NEAR(rect->anchorMin.y, 0.0427f, 1e-4f);
  EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.0f);
  EXPECT_NEAR(rect->anchorMax.y, 0.9402f, 1e-4f);
  EXPECT_EQ(rect->offsetMin, glm::vec2(0.0f));
  EXPECT_EQ(rect->offsetMax, glm::vec2(0.0f));

  // Following this full-screen area would move the lower anchor to 0, so the old 0.0427 shows it
  // was ignored.
  input.SetSafeArea({0, 0, 1080, 2340});  // later changes are not followed
  loop.RunFrames(1);
  EXPECT_NEAR(rect->anchorMin.y, 0.0427f, 1e-4f);
}

}  // namespace
}  // namespace game
