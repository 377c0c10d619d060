/*
 * Checks that a component on the UI object turns the event system's navigation on while the
 * player's pop-up flag is set, and off again once it clears.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/EventSystem.h"
#include "game/player/Player.h"
#include "game/ui/GamepadNavigationSwitch.h"

namespace game {
namespace {

TEST(GamepadNavigationSwitch, HandsTheGamepadToTheButtonsWhileAPopUpIsOpen) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject::Create("UI")->AddComponent<GamepadNavigationSwitch>();
  Player* player = engine::GameObject::Create("Player")->AddComponent<Player>();
  engine::EventSystem& events = engine::EventSystem::Current();
  // A frame runs before every check, because the switch reads the flag during the frame.
  loop.RunFrames(1);
  EXPECT_FALSE(events.NavigationActive());
  player->isPopUpOn = true;
  loop.RunFrames(1);
  EXPECT_TRUE(events.NavigationActive());
  player->isPopUpOn = false;
  loop.RunFrames(1);
  EXPECT_FALSE(events.NavigationActive());
}

}  // namespace
}  // namespace game
