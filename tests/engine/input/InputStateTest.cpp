/*
 * Feeds InputState pointer, key and gamepad events by hand and checks what it then reports. An
 * event sets an edge, pressed or released, and changes a held state that lasts. BeginFrame clears
 * the edges but not the held state, so it has to come before the events of each new frame.
 */
#include <gtest/gtest.h>

#include "engine/input/InputState.h"

namespace engine {
namespace {

TEST(InputStateTest, PointerEdgesLastOneFrameAndHeldStays) {
  InputState in;
  in.PointerDown(InputState::kMousePointerId, {10, 20});
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(10, 20));

  in.BeginFrame();
  EXPECT_FALSE(in.PointerPressed());
  EXPECT_TRUE(in.PointerHeld());
  in.PointerMove(InputState::kMousePointerId, {30, 40});
  EXPECT_EQ(in.PointerPosition(), glm::vec2(30, 40));

  in.BeginFrame();
  in.PointerUp(InputState::kMousePointerId, {35, 45});
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), glm::vec2(35, 45));
  in.BeginFrame();
  EXPECT_FALSE(in.PointerReleased());
}

TEST(InputStateTest, TapWithinOneFrameShowsBothEdges) {
  InputState in;
  in.PointerDown(7, {1, 1});
  in.PointerUp(7, {1, 1});
  // Both edges are kept apart from the held state, so a tap shorter than a frame is not lost.
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_FALSE(in.PointerHeld());
}

TEST(InputStateTest, FirstFingerStaysPrimaryWhileOthersComeAndGo) {
  InputState in;
  in.PointerDown(1, {100, 100});
  in.PointerDown(2, {500, 500});
  EXPECT_EQ(in.PrimaryPointerId(), 1);
  EXPECT_EQ(in.PointerCount(), 2u);
  in.PointerMove(2, {600, 600});
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 100));  // only the primary moves it

  in.BeginFrame();
  in.PointerUp(2, {600, 600});
  // Edges follow the primary pointer alone, so lifting the second finger is not a release.
  EXPECT_FALSE(in.PointerReleased());
  EXPECT_TRUE(in.PointerHeld());

  in.PointerUp(1, {110, 100});
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_FALSE(in.PrimaryPointerId().has_value());

  // A later finger becomes primary and counts as a fresh press.
  in.BeginFrame();
  in.PointerDown(3, {5, 5});
  EXPECT_EQ(in.PrimaryPointerId(), 3);
  EXPECT_TRUE(in.PointerPressed());
}

TEST(InputStateTest, HoverMovesTheMousePositionWithoutAPress) {
  InputState in;
  in.PointerMove(InputState::kMousePointerId, {3, 4});
  EXPECT_EQ(in.PointerPosition(), glm::vec2(3, 4));
  EXPECT_FALSE(in.PointerHeld());
  in.PointerUp(InputState::kMousePointerId, {3, 4});  // an up with no down is nothing
  EXPECT_FALSE(in.PointerReleased());
}

TEST(InputStateTest, CancelLiftsEverything) {
  InputState in;
  in.PointerDown(1, {0, 0});
  in.PointerDown(2, {0, 0});
  in.CancelPointers();
  EXPECT_FALSE(in.PointerHeld());
  // Cancelling still gives a release edge, so code that waits for one is not left hanging.
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_EQ(in.PointerCount(), 0u);
}

TEST(InputStateTest, KeyRepeatIsOnePressAndNamesMatchKeys) {
  InputState in;
  in.KeyDown(Key::S);
  in.KeyDown(Key::S);  // auto-repeat
  EXPECT_TRUE(in.KeyPressed("s"));
  EXPECT_TRUE(in.KeyHeld(Key::S));
  in.BeginFrame();
  // The key is still held from the frame before, so this repeat makes no new edge.
  in.KeyDown(Key::S);
  EXPECT_FALSE(in.KeyPressed(Key::S));
  EXPECT_TRUE(in.KeyHeld("S"));
  in.KeyUp(Key::S);
  EXPECT_TRUE(in.KeyReleased(Key::S));
  EXPECT_FALSE(in.KeyHeld(Key::S));

  EXPECT_FALSE(in.KeyHeld("no-such-key"));
  // Needs key values without gaps from 0 up to Count. A key without a name of its own would not
  // come back as itself.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    Key key = static_cast<Key>(i);
    EXPECT_EQ(InputState::KeyFromName(InputState::KeyName(key)), key);
  }
}

TEST(InputStateTest, GamepadStickIsClampedAndClearedOnDisconnect) {
  InputState in;
  in.SetGamepadConnected(true);
  in.SetGamepadLeftStick({2.0f, -0.5f});
  // Each axis is clamped by itself: 2.0 becomes 1.0 while -0.5 stays. Scaling by length would have
  // changed both.
  EXPECT_EQ(in.GamepadLeftStick(), glm::vec2(1.0f, -0.5f));
  in.GamepadButtonDown(GamepadButton::South);
  EXPECT_TRUE(in.GamepadButtonPressed(GamepadButton::South));
  in.SetGamepadConnected(false);
  EXPECT_EQ(in.GamepadLeftStick(), glm::vec2(0.0f));
  EXPECT_FALSE(in.GamepadButtonHeld(GamepadButton::South));
}

TEST(InputStateTest, SafeAreaDefaultsToTheScreen) {
  InputState in;
  in.SetScreenSize({1280, 720});
  EXPECT_EQ(in.SafeArea(), glm::vec4(0, 0, 1280, 720));
  // An explicit area is kept as given, even though 2100 is beyond the screen height of 720 set
  // above.
  in.SetSafeArea({0, 100, 1080, 2100});
  EXPECT_EQ(in.SafeArea(), glm::vec4(0, 100, 1080, 2100));
}

}  // namespace
}  // namespace engine
