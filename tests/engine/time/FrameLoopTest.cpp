// The frame loop's order and what it hands the front-end to draw. The destroy cases are the
// reason the draw list is laid out after the step: run under the asan preset, reading a list
// that still names a freed element is a use-after-free report.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/routine/Routine.h"
#include "engine/services/Services.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes what each part of the frame saw, in order.
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  FloatingJoystick* joystick = nullptr;
  void FixedUpdate() override {
    log->push_back("fixed joystick=" + std::to_string(joystick->Vertical()));
  }
  void Update() override { log->push_back("update"); }
};

// Destroys its target after one frame, as a panel's closing animation would.
struct Closer : Component {
  GameObject* target = nullptr;
  Routine CloseNextFrame() {
    co_await NextFrame();
    Destroy(target);
  }
};

// A 1000 x 500 screen at scale 1: a joystick over the whole screen, a panel with a label,
// and a close button in the top-right corner.
struct Hud {
  Hud() {
    loop.Input().SetScreenSize({1000, 500});
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {1000, 500};
    canvas->AddComponent<RectTransform>();

    GameObject* pad = GameObject::Create("Joystick", &canvas->transform());
    Stretch(*pad->AddComponent<RectTransform>());
    joystick = pad->AddComponent<FloatingJoystick>();

    panel = GameObject::Create("Panel", &canvas->transform());
    panel->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    panel->AddComponent<Image>();
    GameObject* label = GameObject::Create("Label", &panel->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = "Offer";

    close = GameObject::Create("Close", &canvas->transform());
    auto* rt = close->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({0, 0});
    close->AddComponent<Image>();
    button = close->AddComponent<Button>();
  }
  static void Stretch(RectTransform& rt) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.offsetMin = rt.offsetMax = {0, 0};
  }
  void Click(glm::vec2 at) {
    loop.RunFrame(kFrame, [&](InputState& in) { in.PointerDown(1, at); });
    loop.RunFrame(kFrame, [&](InputState& in) { in.PointerUp(1, at); });
  }
  // What a front-end does with a list: reach every element and read what it shows.
  static std::vector<std::string> Draw(const std::vector<UiTree::Entry>& list) {
    std::vector<std::string> drawn;
    for (const UiTree::Entry& e : list) {
      const GameObject* go = e.object.Get();
      if (!go) continue;
      std::string what = go->Name();
      if (const Text* text = go->GetComponent<Text>()) what += ":" + text->text;
      if (const Image* image = go->GetComponent<Image>()) what += image->Enabled() ? "[]" : "";
      drawn.push_back(what);
    }
    return drawn;
  }

  World world;
  FrameLoop loop{world};
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* close = nullptr;
  FloatingJoystick* joystick = nullptr;
  Button* button = nullptr;
};

class FrameLoopTest : public ::testing::Test, protected Hud {};

using Names = std::vector<std::string>;

TEST_F(FrameLoopTest, ClicksAndJoysticksComeBeforeTheStepOfTheSameFrame) {
  std::vector<std::string> log;
  auto* recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
  recorder->log = &log;
  recorder->joystick = joystick;
  button->onClick.AddListener([&] { log.push_back("click"); });
  loop.RunFrame(kFrame);
  log.clear();

  // A key held this frame already steers this frame's physics step.
  loop.RunFrame(1.0f / 50.0f, [](InputState& in) { in.KeyDown(Key::Up); });
  EXPECT_EQ(log, (Names{"fixed joystick=1.000000", "update"}));
  loop.RunFrame(1.0f / 50.0f, [](InputState& in) { in.KeyUp(Key::Up); });
  log.clear();

  Click({950, 450});
  EXPECT_EQ(log, (Names{"fixed joystick=0.000000", "update", "click", "fixed joystick=0.000000",
                        "update"}));
  EXPECT_FALSE(joystick->IsDragging());  // the button took the press
}

TEST_F(FrameLoopTest, TheDrawListIsLaidOutAfterTheStep) {
  struct Case {
    const char* name;
    std::function<void(Hud&)> destroyPanel;
    // The frame's events laid the interface out before the step (a release is hit-tested);
    // otherwise their layout is made when asked for, after the destroy.
    bool eventsLaidOutBefore;
  };
  const Case cases[] = {
      {"destroyed from a click handler",
       [](Hud& t) {
         t.button->onClick.AddListener([&t] { Destroy(t.panel); });
         t.Click({950, 450});
       },
       true},
      {"destroyed at once from a click handler",
       [](Hud& t) {
         t.button->onClick.AddListener([&t] { DestroyImmediate(t.panel); });
         t.Click({950, 450});
       },
       true},
      {"destroyed from a routine",
       [](Hud& t) {
         auto* closer = t.canvas->AddComponent<Closer>();
         closer->target = t.panel;
         closer->StartRoutine(closer->CloseNextFrame());
         t.loop.RunFrame(kFrame);  // the routine goes on in this frame's step
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hud t;
    t.loop.RunFrame(kFrame);
    EXPECT_EQ(Draw(t.loop.UiDrawList()),
              (Names{"Canvas", "Joystick", "Panel[]", "Label:Offer", "Close[]"}));

    c.destroyPanel(t);
    EXPECT_EQ(Draw(t.loop.UiDrawList()), (Names{"Canvas", "Joystick", "Close[]"}));
    for (const UiTree::Entry& e : t.loop.UiDrawList()) EXPECT_TRUE(e.object.Alive());
    // The event system's own layout from before the step is weak too: the panel and its
    // label read as gone there, never as freed memory.
    const auto& before = EventSystem::Current().Entries();
    EXPECT_EQ(Draw(before).size() + (c.eventsLaidOutBefore ? 2u : 0u), before.size());
  }
}

TEST_F(FrameLoopTest, AnElementMadeDuringTheStepIsDrawnThatFrame) {
  struct Spawner : Component {
    GameObject* parent = nullptr;
    void Update() override {
      if (Time::FrameCount() != 2) return;
      GameObject* note = GameObject::Create("Note", &parent->transform());
      note->AddComponent<RectTransform>();
      note->AddComponent<Text>()->text = "+5";
    }
  };
  canvas->AddComponent<Spawner>()->parent = canvas;
  loop.RunFrame(kFrame);
  loop.RunFrame(kFrame);
  const Names drawn = Draw(loop.UiDrawList());
  EXPECT_EQ(drawn.back(), "Note:+5");
}

TEST_F(FrameLoopTest, APausedFrameTakesInputAndClicksButDoesNotStepTheWorld) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  loop.RunFrame(kFrame);
  const auto frames = world.TimeData().frameCount;
  const double time = world.TimeData().time;

  loop.SetPaused(true);
  EXPECT_TRUE(loop.Paused());
  Click({950, 450});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.TimeData().frameCount, frames);
  EXPECT_EQ(world.TimeData().time, time);
  EXPECT_EQ(loop.FramesRun(), 3);
  // The overlay is still drawn, from a list laid out every frame.
  panel->SetActive(false);
  loop.RunFrame(kFrame);
  EXPECT_EQ(Draw(loop.UiDrawList()), (Names{"Canvas", "Joystick", "Close[]"}));

  loop.SetPaused(false);
  loop.RunFrame(kFrame);
  EXPECT_EQ(world.TimeData().frameCount, frames + 1);
}

// An ad network whose full-screen ad is up while `covering` is set; it counts the real time
// it was given.
struct CoveringAds final : AdMediation {
  void Init(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&,
            const std::vector<std::string>&, bool) override {}
  bool IsInterstitialReady() override { return false; }
  bool IsRewardedVideoAvailable() override { return false; }
  void ShowInterstitial() override {}
  void ShowRewardedVideo() override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void DestroyBanner() override {}

  bool covering = false;
  float ticked = 0.0f;
  int ticks = 0;
  void Tick(float realSeconds) override {
    ticked += realSeconds;
    ++ticks;
  }
  AdPresentation Presentation() const override {
    AdPresentation p;
    if (covering) p.kind = AdPresentation::Kind::Interstitial;
    return p;
  }
};

TEST_F(FrameLoopTest, AFullScreenAdHoldsTheWorldAndTakesTheInputWhileTheNetworkRunsOnRealTime) {
  auto ads = std::make_shared<CoveringAds>();
  Services::Of(world).Install({.adMediation = ads});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  loop.RunFrame(kFrame);
  const auto frames = world.TimeData().frameCount;
  const double time = world.TimeData().time;

  ads->covering = true;
  Click({950, 450});
  loop.RunFrames(3, 0.25f);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(joystick->IsDragging());
  EXPECT_EQ(world.TimeData().frameCount, frames);
  EXPECT_EQ(world.TimeData().time, time);
  EXPECT_EQ(ads->ticks, 1 + 2 + 3);  // every frame, covered or not
  EXPECT_NEAR(ads->ticked, kFrame + 2 * kFrame + 0.75f, 1e-5f);

  ads->covering = false;
  Click({950, 450});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.TimeData().frameCount, frames + 2);

  // A drag under way when an ad comes up is over when it goes, though the finger was lifted
  // while the ad had the input: the joystick does not steer on from the old drag.
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerDown(1, {200, 200}); });
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerMove(1, {260, 240}); });
  ASSERT_TRUE(joystick->IsDragging());
  ads->covering = true;
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerUp(1, {260, 240}); });
  ads->covering = false;
  loop.RunFrame(kFrame);
  EXPECT_FALSE(joystick->IsDragging());
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

// A dialog of the front-end over the game: neither the buttons nor the joystick see the
// presses meant for it, and both work again once it is gone.
TEST_F(FrameLoopTest, WhileAnOverlayHasTheInputTheUiGetsNoEvents) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  loop.RunFrame(kFrame);

  loop.SetOverlayHasInput(true);
  Click({950, 450});
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerDown(1, {200, 200}); });
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerMove(1, {260, 240}); });
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(joystick->IsDragging());
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerUp(1, {260, 240}); });

  loop.SetOverlayHasInput(false);
  Click({950, 450});
  EXPECT_EQ(clicks, 1);
}

// With a second world made after it (a benchmark's or a tool's, current since its making),
// a frame of the first still lays out, clicks and steps the first: its own buttons and
// joystick get the input, and the other world is left alone.
TEST_F(FrameLoopTest, AFrameReachesItsOwnWorldWhenAnotherIsCurrent) {
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  World other;
  ASSERT_EQ(&World::Current(), &other);
  Click({950, 450});
  EXPECT_EQ(clicks, 1);
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerDown(1, {200, 200}); });
  EXPECT_TRUE(joystick->IsDragging());
  EXPECT_EQ(Draw(loop.UiDrawList()).front(), "Canvas");
  EXPECT_EQ(world.TimeData().frameCount, 3);
  EXPECT_EQ(other.TimeData().frameCount, 0);
}

TEST_F(FrameLoopTest, OnlySwitchedOnJoysticksReadAndEachReadsOnce) {
  GameObject* loose = GameObject::Create("LooseJoystick");  // under no canvas: whole screen
  auto* second = loose->AddComponent<FloatingJoystick>();
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerDown(1, {100, 100}); });
  EXPECT_TRUE(joystick->IsDragging());
  EXPECT_TRUE(second->IsDragging());

  loop.RunFrame(kFrame, [](InputState& in) { in.PointerUp(1, {100, 100}); });
  second->SetEnabled(false);
  loop.RunFrame(kFrame, [](InputState& in) { in.PointerDown(1, {100, 100}); });
  EXPECT_TRUE(joystick->IsDragging());
  EXPECT_FALSE(second->IsDragging());
}

}  // namespace
}  // namespace engine
