/*
 * Checks a walk script all the way from text to input: parsing into timed steps, looking up the
 * joystick and the keys for a given time, and playing taps. Parse and Load yield a value that
 * tests false on failure and leave the reason in the error string, which is why the tests print it
 * when they stop. The lookups can be repeated over the same times with the same answer, while
 * WalkPlayer remembers a tap between calls to Apply, so its calls must follow the order of the
 * frames.
 */
#include <gtest/gtest.h>

#include "app/headless/WalkScript.h"
#include "engine/core/World.h"
#include "support/TestFolder.h"

using app::WalkScript;

TEST(WalkScript, ReadsStepsCommentsAndBlankLines) {
  std::string error;
  auto script = WalkScript::Parse(
      "# a walk round the machines\n"
      "t=0 joystick=0,1\n"
      "\n"
      "  t=2   joystick=1,0   # then right\n"
      "t=2.5 joystick=-0.5,-0.25\n"
      "t=3 joystick=0,0\n",
      "walk.txt", error);
  ASSERT_TRUE(script) << error;
  // The comment line and the blank line make no step, so six lines give four steps and index 2 is
  // the one at t=2.5.
  ASSERT_EQ(script->Steps().size(), 4u);
  EXPECT_FLOAT_EQ(script->Steps()[2].time, 2.5f);
  EXPECT_EQ(script->Steps()[2].joystick, glm::vec2(-0.5f, -0.25f));
  // Each step holds until the next one.
  EXPECT_EQ(script->JoystickAt(0.0f), glm::vec2(0, 1));
  // A step begins exactly at its time: 1.99 still belongs to the step at t=0, 2.0 already to the
  // next.
  EXPECT_EQ(script->JoystickAt(1.99f), glm::vec2(0, 1));
  EXPECT_EQ(script->JoystickAt(2.0f), glm::vec2(1, 0));
  // The last step has no end, so a script that should stop the avatar must finish with
  // joystick=0,0.
  EXPECT_EQ(script->JoystickAt(10.0f), glm::vec2(0, 0));

  auto late = WalkScript::Parse("t=1 joystick=1,0\n", "walk.txt", error);
  ASSERT_TRUE(late);
  EXPECT_EQ(late->JoystickAt(0.5f), glm::vec2(0, 0));  // nothing held before the first step
}

// A key is pressed once at its moment; a step with a key alone keeps the joystick held.
TEST(WalkScript, KeysArePressedAtTheirMomentAndKeepTheJoystick) {
  std::string error;
  auto script = WalkScript::Parse(
      "t=0 joystick=0,1\n"
      "t=1 key=o\n"
      "t=2 joystick=1,0 key=d\n",
      "walk.txt", error);
  ASSERT_TRUE(script) << error;
  // The latest step at 1.5 is the key alone at t=1, which carries on the 0,1 of the step before
  // it.
  EXPECT_EQ(script->JoystickAt(1.5f), glm::vec2(0, 1));
  EXPECT_EQ(script->JoystickAt(2.0f), glm::vec2(1, 0));
  EXPECT_TRUE(script->KeysBetween(-1.0f, 0.99f).empty());
  // The span leaves out its start and includes its end. Spans that join, such as 0.99 to 1.0 and
  // then 1.0 to 1.5, therefore deliver the key at t=1 exactly once.
  EXPECT_EQ(script->KeysBetween(0.99f, 1.0f), std::vector<engine::Key>{engine::Key::O});
  EXPECT_TRUE(script->KeysBetween(1.0f, 1.5f).empty());  // once, not held
  // A span over several steps returns their keys in script order, so a long frame loses none.
  EXPECT_EQ(script->KeysBetween(-1.0f, 5.0f),
            (std::vector<engine::Key>{engine::Key::O, engine::Key::D}));
}

// A tap is a press on one frame and the release on the next, at its screen fraction from the
// top-left (the input counts from the bottom-left); the joystick is held on meanwhile.
TEST(WalkScript, ATapPressesAndReleasesThePointerAtItsPlace) {
  std::string error;
  auto script = WalkScript::Parse(
      "t=0 joystick=0,1\n"
      "t=1 tap=0.25,0.1\n",
      "walk.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->JoystickAt(1.0f), glm::vec2(0, 1));
  engine::World world;
  engine::InputState& input = world.GetSystem<engine::InputState>();
  input.SetScreenSize({1000.0f, 500.0f});
  app::WalkPlayer player(*script);
  const auto frame = [&](float now) {
    // The input's new frame starts before the player feeds it, so the pressed and released flags
    // read after this call belong to this frame.
    input.BeginFrame();
    player.Apply(now, input);
  };
  frame(0.5f);
  EXPECT_FALSE(input.PointerHeld());
  frame(1.0f);
  EXPECT_TRUE(input.PointerPressed());
  // On a 1000 by 500 screen, x is 0.25 * 1000 = 250 and y is flipped: (1 - 0.1) * 500 = 450.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(250.0f, 450.0f));
  frame(1.02f);
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());
  frame(1.04f);
  EXPECT_FALSE(input.PointerPressed());  // once

  // In the window the tap goes out as mouse events instead.
  std::vector<std::pair<glm::vec2, bool>> pushed;
  // A second player is needed because the first has already played its tap. The callback receives
  // the script's own fractions, neither scaled to pixels nor flipped.
  app::WalkPlayer window(*script, [&](glm::vec2 at, bool down) { pushed.emplace_back(at, down); });
  window.Apply(1.0f, input);
  window.Apply(1.02f, input);
  EXPECT_EQ(pushed, (std::vector<std::pair<glm::vec2, bool>>{{{0.25f, 0.1f}, true},
                                                             {{0.25f, 0.1f}, false}}));
}

TEST(WalkScript, ErrorsNameTheFileLineAndWhy) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Where the faulty line is the second, the expected number is 2, even after a comment line, so
  // each line of the text counts.
  const Case cases[] = {
      {"t=0 joystick=0,1\nt=x joystick=0,1\n", "walk.txt:2: expected t=SECONDS, not \"t=x\""},
      {"t=0 joystick=0\n", "walk.txt:1: expected joystick=X,Y, not \"joystick=0\""},
      {"t=0 joystick=2,0\n", "walk.txt:1: a joystick deflection is within -1..1 on each axis"},
      {"joystick=0,1\n", "walk.txt:1: missing t=SECONDS"},
      {"# start\nt=1\n", "walk.txt:2: missing joystick=X,Y"},
      {"t=2 joystick=0,1\nt=1 joystick=1,0\n",
       "walk.txt:2: t=1 comes before the previous step's t=2"},
      {"t=-1 joystick=0,1\n", "walk.txt:1: a time cannot be negative"},
      {"t=0 joystick=0,1 run\n", "walk.txt:1: expected \"t=SECONDS joystick=X,Y\", not \"run\""},
      {"t=0 t=1 joystick=0,1\n", "walk.txt:1: \"t=\" given twice"},
      {"t=0 key=q\n", "walk.txt:1: no key is named \"q\""},
      {"t=0 key=o key=d\n", "walk.txt:1: \"key=\" given twice"},
      {"t=0 tap=0.5\n", "walk.txt:1: expected tap=X,Y, not \"tap=0.5\""},
      {"t=0 tap=1.2,0.5\n", "walk.txt:1: a tap is a point of the screen: X and Y within 0..1"},
      {"t=0 tap=0,0 tap=1,1\n", "walk.txt:1: \"tap=\" given twice"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps a message from the previous one from passing the
    // comparison.
    std::string error;
    EXPECT_FALSE(WalkScript::Parse(c.text, "walk.txt", error)) << c.text;
    // The whole message is compared, so a change of wording in the parser has to be made in the
    // table too.
    EXPECT_EQ(error, c.error);
  }
}

TEST(WalkScript, LoadsAFile) {
  test::TestFolder folder;
  std::string error;
  auto script = WalkScript::Load(folder.Write("walk.txt", "t=0 joystick=1,0\n").string(), error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->Steps().size(), 1u);
  EXPECT_FALSE(WalkScript::Load((folder.Path() / "missing.txt").string(), error));
  // Only the end of the path is matched, since the part before it is the test's own folder.
  EXPECT_NE(error.find("missing.txt: cannot open the walk script"), std::string::npos);
}
