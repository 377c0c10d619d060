/*
 * Steps a level transition's fades frame by frame and checks the image's alpha, the order of what
 * happens at the end and which panel is left showing. The fixture writes the avatar's lock and
 * move events and the fades' own callbacks into one list, so comparing that list checks their
 * order. A frame is 1/60 s, so a fade of one second ends on frame 60, or on frame 30 at time scale
 * 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Image.h"
#include "game/core/EventBus.h"
#include "game/ui/LevelTransitionPanel.h"

namespace game {
namespace {

class LevelTransitionPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = engine::GameObject::Create("Game")->AddComponent<Panel>();
    engine::GameObject* go = engine::GameObject::Create("Transition");
    // Switched off before the panel is added, so FadeIn itself has to show the object.
    go->SetActive(false);
    image = go->AddComponent<engine::Image>();
    image->color = {0.1f, 0.2f, 0.3f, 0.5f};
    panel = go->AddComponent<LevelTransitionPanel>();
    panel->fadeImage = image;
    panel->gamePanel = game;
    EventManager::Get<AvatarCanMove>().AddListener(engine::Delegate<bool>::Callable(
        [this](bool value) { calls.push_back(value ? "move" : "lock"); }, this));
  }

  // The world must stay above the loop: members are built in this order, and the loop is built
  // from the world.
  engine::World world;
  engine::FrameLoop loop{world};
  Panel* game = nullptr;
  engine::Image* image = nullptr;
  LevelTransitionPanel* panel = nullptr;
  std::vector<std::string> calls;
};

TEST_F(LevelTransitionPanelTest, FadesInOverItsDurationKeepingTheImagesColour) {
  panel->FadeIn(1.0f, [this] { calls.push_back("in done"); });
  EXPECT_TRUE(panel->gameObject().ActiveSelf());
  // FadeIn clears the alpha at once, whatever it was (0.5 here), and leaves the other three
  // channels alone.
  EXPECT_EQ(image->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.0f));
  loop.RunFrames(30);
  EXPECT_NEAR(image->color.w, 0.5f, 0.05f);  // in-out sine: half way at half time
  EXPECT_TRUE(calls.empty());
  loop.RunFrames(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"in done"}));
  EXPECT_EQ(image->color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(LevelTransitionPanelTest, FadeOutHidesItselfAndBringsBackTheGamePanelInOrder) {
  panel->FadeIn(1.0f, nullptr);
  game->gameObject().SetActive(false);  // the transition is the top panel
  loop.RunFrames(60);

  panel->FadeOut(1.0f, [this] {
    calls.push_back("out done");
    EXPECT_FALSE(game->gameObject().ActiveSelf());  // the callback comes first
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
  });
  // The lock goes out inside the FadeOut call, before any frame runs; the move event has to wait
  // for the end.
  EXPECT_EQ(calls, (std::vector<std::string>{"lock"}));
  EXPECT_EQ(image->color.w, 1.0f);
  // One frame short of the second: 59/60 is 0.98 s, so the image still covers a little.
  loop.RunFrames(59);
  EXPECT_TRUE(panel->gameObject().ActiveSelf());
  EXPECT_GT(image->color.w, 0.0f);
  // The last frame does everything in a fixed order: the callback runs while the game panel is
  // still hidden, and only afterwards do the panels swap.
  loop.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"lock", "out done", "move"}));
  EXPECT_TRUE(game->gameObject().ActiveSelf());
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
  EXPECT_EQ(image->color.w, 0.0f);
}

TEST_F(LevelTransitionPanelTest, TheFadeRunsOnGameTime) {
  engine::Time::SetTimeScale(2.0f);
  panel->FadeIn(1.0f, [this] { calls.push_back("in done"); });
  // At scale 2 a frame adds 2/60 s: 29 frames make 0.97 s, and the 30th reaches 1 s.
  loop.RunFrames(29);
  EXPECT_TRUE(calls.empty());
  loop.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"in done"}));
  engine::Time::SetTimeScale(1.0f);
}

// A panel built without its image (a bare world) still takes the fade's game time before the
// steps after it run, so the level change keeps its order and pace.
TEST_F(LevelTransitionPanelTest, WithoutAnImageEachFadeStillTakesItsGameTime) {
  panel->fadeImage.Reset();
  engine::Time::SetTimeScale(2.0f);
  const struct {
    const char* name;
    bool fadeIn;
  } cases[] = {{"in", true}, {"out", false}};
  // The fade in must come before the fade out, since the checks after the loop describe the state
  // a fade out leaves.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    auto done = [this, &c] { calls.push_back(std::string(c.name) + " done"); };
    if (c.fadeIn)
      panel->FadeIn(1.0f, done);
    else
      panel->FadeOut(1.0f, done);
    // FadeOut reports its lock immediately; taking it out lets the emptiness check below speak of
    // the ending alone.
    calls.erase(std::remove(calls.begin(), calls.end(), "lock"), calls.end());
    loop.RunFrames(29);  // 0.97 s of game time
    EXPECT_TRUE(calls.empty());
    loop.RunFrames(1);
    ASSERT_FALSE(calls.empty());
    // Only the front is compared, because a fade out may add its move event after the callback.
    EXPECT_EQ(calls.front(), std::string(c.name) + " done");
  }
  EXPECT_TRUE(game->gameObject().ActiveSelf());
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game
