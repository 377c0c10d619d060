#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/prefabs/HudPrefab.h"

namespace game {
namespace {

// Whatever lies behind the money counter (a world label, the bright floor), its figures must
// read: the plate under them is opaque.
TEST(HudPrefabTest, TheMoneyCounterPlateHidesWhatIsBehindIt) {
  engine::World world;
  engine::GameObject* hud = HudPrefab::Build();
  engine::Transform* counter = hud->transform().Find("GamePanel/SafeArea/MoneyCounter");
  ASSERT_NE(counter, nullptr);
  auto* plate = counter->gameObject().GetComponent<engine::Image>();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->color.w, 1.0f);
}

// The frame-time counter belongs to the window, which alone knows the real frame time; a
// HUD text fed the game's frame time would show "60 FPS" in a screenshot of 60 ms frames.
TEST(HudPrefabTest, NoTextOnTheHudShowsAFrameRate) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject* hud = HudPrefab::Build();
  loop.RunFrames(30, 1.0f / 60.0f);
  for (engine::Text* text : hud->GetComponentsInChildren<engine::Text>(true)) {
    EXPECT_EQ(text->text.find("FPS"), std::string::npos) << text->gameObject().Name();
    EXPECT_EQ(text->text.find("fps"), std::string::npos) << text->gameObject().Name();
  }
}

}  // namespace
}  // namespace game
