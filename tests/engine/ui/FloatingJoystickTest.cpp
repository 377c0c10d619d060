#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/ui/FloatingJoystick.h"

namespace engine {
namespace {

// A 1000 x 500 screen: the knob travels 0.1 * 500 = 50 px.
class FloatingJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.SetScreenSize({1000, 500});
    stick.radiusFraction = 0.1f;
    stick.deadZone = 0.05f;
  }
  // One frame: the front-end's input events, then the joystick reads them.
  template <typename Events>
  void Frame(Events events, const Rect& area = {0, 0, 1000, 500}, bool taken = false) {
    input.BeginFrame();
    events();
    stick.ReadInput(input, area, taken);
  }

  InputState input;
  FloatingJoystick stick;
};

TEST_F(FloatingJoystickTest, PressPutsTheBaseUnderTheFingerAndDragDeflects) {
  Frame([&] { input.PointerDown(1, {300, 200}); });
  EXPECT_TRUE(stick.IsDragging());
  EXPECT_EQ(stick.BasePosition(), glm::vec2(300, 200));
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(stick.Radius(), 50.0f);

  Frame([&] { input.PointerMove(1, {325, 200}); });  // half way right
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.0f);

  Frame([&] { input.PointerMove(1, {300, 240}); });  // up the screen = forward
  EXPECT_FLOAT_EQ(stick.Vertical(), 0.8f);
  EXPECT_EQ(stick.KnobPosition(), glm::vec2(300, 240));
}

TEST_F(FloatingJoystickTest, DragBeyondTheRadiusIsClampedToTheRim) {
  Frame([&] { input.PointerDown(1, {300, 200}); });
  Frame([&] { input.PointerMove(1, {300 + 300, 200 - 400}); });  // 500 px at (3, -4)
  EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-5f);
  EXPECT_NEAR(stick.Vertical(), -0.8f, 1e-5f);
  EXPECT_NEAR(glm::length(stick.KnobPosition() - stick.BasePosition()), 50.0f, 1e-3f);
  // The base stays where the finger went down.
  EXPECT_EQ(stick.BasePosition(), glm::vec2(300, 200));
}

TEST_F(FloatingJoystickTest, SmallDeflectionsAreInTheDeadZone) {
  Frame([&] { input.PointerDown(1, {300, 200}); });
  Frame([&] { input.PointerMove(1, {302, 201}); });  // 2.2 px = 0.045 radii
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  EXPECT_TRUE(stick.IsPressed());
  Frame([&] { input.PointerMove(1, {303, 200}); });  // 0.06 radii
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.06f);
}

TEST_F(FloatingJoystickTest, LiftingTheFingerCentresAndASecondPressMovesTheBase) {
  Frame([&] { input.PointerDown(1, {300, 200}); });
  Frame([&] { input.PointerMove(1, {350, 200}); });
  Frame([&] { input.PointerUp(1, {350, 200}); });
  EXPECT_FALSE(stick.IsDragging());
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));

  Frame([&] { input.PointerDown(1, {700, 100}); });
  EXPECT_EQ(stick.BasePosition(), glm::vec2(700, 100));
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
}

TEST_F(FloatingJoystickTest, ReleaseActsAsALiftUntilTheNextPress) {
  Frame([&] { input.PointerDown(1, {300, 200}); });
  Frame([&] { input.PointerMove(1, {350, 200}); });
  stick.Release();
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  // The finger is still down and keeps dragging: the joystick stays idle.
  Frame([&] { input.PointerMove(1, {360, 220}); });
  EXPECT_FALSE(stick.IsDragging());
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  Frame([&] { input.PointerUp(1, {360, 220}); });
  Frame([&] { input.PointerDown(1, {100, 100}); });
  Frame([&] { input.PointerMove(1, {100, 150}); });
  EXPECT_FLOAT_EQ(stick.Vertical(), 1.0f);
}

TEST_F(FloatingJoystickTest, PressesOutsideTheAreaOrTakenByTheUiDoNotStartIt) {
  const Rect lowerHalf{0, 0, 1000, 250};
  Frame([&] { input.PointerDown(1, {500, 400}); }, lowerHalf);
  EXPECT_FALSE(stick.IsDragging());
  Frame([&] { input.PointerUp(1, {500, 400}); }, lowerHalf);

  Frame([&] { input.PointerDown(1, {500, 100}); }, lowerHalf, /*taken=*/true);
  EXPECT_FALSE(stick.IsDragging());
  Frame([&] { input.PointerUp(1, {500, 100}); }, lowerHalf);

  // Holding a pointer that went down elsewhere and sliding into the area starts nothing.
  Frame([&] { input.PointerDown(1, {500, 400}); }, lowerHalf);
  Frame([&] { input.PointerMove(1, {500, 100}); }, lowerHalf);
  EXPECT_FALSE(stick.IsDragging());
}

TEST_F(FloatingJoystickTest, KeysAndTheStickSteerItUntilAFingerTakesOver) {
  Frame([&] {
    input.KeyDown(Key::W);
    input.KeyDown(Key::D);
  });  // diagonal keys: kept within the unit circle
  EXPECT_NEAR(glm::length(stick.Direction()), 1.0f, 1e-5f);
  EXPECT_TRUE(stick.IsPressed());
  EXPECT_FALSE(stick.IsDragging());

  Frame([&] { input.PointerDown(1, {300, 200}); });
  Frame([&] { input.PointerMove(1, {275, 200}); });
  EXPECT_FLOAT_EQ(stick.Horizontal(), -0.5f);  // the finger wins

  Frame([&] {
    input.KeyUp(Key::W);
    input.KeyUp(Key::D);
    input.SetGamepadConnected(true);
    input.SetGamepadLeftStick({0.01f, 0.0f});  // inside the dead zone: not pressed
    input.PointerUp(1, {275, 200});
  });
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(stick.IsPressed());

  Frame([&] { input.SetGamepadLeftStick({0.0f, -0.5f}); });
  EXPECT_FLOAT_EQ(stick.Vertical(), -0.5f);
  // Released (the avatar locked): zero now; the stick still held steers again next frame.
  stick.Release();
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  Frame([] {});
  EXPECT_FLOAT_EQ(stick.Vertical(), -0.5f);
}

TEST_F(FloatingJoystickTest, SecondFingerDoesNotMoveTheKnob) {
  Frame([&] { input.PointerDown(1, {300, 200}); });
  Frame([&] {
    input.PointerDown(2, {900, 400});
    input.PointerMove(2, {950, 450});
  });
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
  Frame([&] { input.PointerUp(1, {300, 200}); });
  // The remaining finger did not go down on the joystick.
  EXPECT_FALSE(stick.IsDragging());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FloatingJoystickKeysTest, KeysAndStickMapToADeflectionWithinTheUnitCircle) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    glm::vec2 stick;
    glm::vec2 expected;
  };
  const float d = 0.70710678f;
  const Case cases[] = {
      {"nothing", {}, {0, 0}, {0, 0}},
      {"W is forward", {Key::W}, {0, 0}, {0, 1}},
      {"arrow down is back", {Key::Down}, {0, 0}, {0, -1}},
      {"A and D cancel", {Key::A, Key::D}, {0, 0}, {0, 0}},
      {"diagonal keys are not faster", {Key::W, Key::Right}, {0, 0}, {d, d}},
      {"half a stick", {}, {0.5f, 0}, {0.5f, 0}},
      {"key and stick together stay within 1", {Key::D}, {0.8f, 0}, {1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputState in;
    in.SetGamepadConnected(true);
    for (Key k : c.keys) in.KeyDown(k);
    in.SetGamepadLeftStick(c.stick);
    glm::vec2 v = FloatingJoystick::KeyboardAndGamepadDeflection(in);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
  }
  // A debug run leaves the letters to the debug keys; the arrows still steer.
  InputState in;
  in.SetLetterKeysMove(false);
  in.KeyDown(Key::D);
  in.KeyDown(Key::Up);
  const glm::vec2 v = FloatingJoystick::KeyboardAndGamepadDeflection(in);
  EXPECT_EQ(v, glm::vec2(0, 1));
  in.BeginFrame();  // a setting of the run, not of the frame
  EXPECT_FALSE(in.LetterKeysMove());
}

}  // namespace
}  // namespace engine
