// The ad card's keys and mouse: what closes a full-screen ad, when, and that leaving a rewarded
// video early asks first. The mouse goes through ImGui running without a window (a display
// size, a built font atlas, frames by hand); the look is checked in the window tests.
#ifdef THREADLINE_HAS_DESKTOP

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <optional>
#include <variant>

#include "app/desktop/AdOverlay.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"

namespace {

using engine::GamepadButton;
using engine::Key;
using engine::RewardedAdResult;
using Press = std::variant<Key, GamepadButton>;

constexpr float kFrame = 1.0f / 60.0f;

class AdOverlayKeys : public testing::Test {
 protected:
  AdOverlayKeys() {
    engine::SimulatedAdNetwork::Settings s;
    s.mode = engine::SimulatedAdNetwork::Settings::Mode::Fill;
    s.videoSeconds = 2.0f;
    network = std::make_shared<engine::SimulatedAdNetwork>(s);
    engine::Services::Of(world).Install({.adMediation = network});
    network->rewardedAdResultCallback = [this](RewardedAdResult r) { result = r; };
    network->Init("key", {}, {}, {}, false);
    Run(3.0f);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) network->Tick(kFrame);
  }
  // One frame with `press` going down; true when the overlay closed the ad.
  bool Frame(Press press) {
    input.BeginFrame();
    if (const Key* key = std::get_if<Key>(&press))
      input.KeyDown(*key);
    else
      input.GamepadButtonDown(std::get<GamepadButton>(press));
    const bool closed = overlay.HandleKeys(world, input);
    if (const Key* key = std::get_if<Key>(&press))
      input.KeyUp(*key);
    else
      input.GamepadButtonUp(std::get<GamepadButton>(press));
    network->Tick(kFrame);
    return closed;
  }

  engine::World world;
  engine::InputState& input = world.GetSystem<engine::InputState>();
  std::shared_ptr<engine::SimulatedAdNetwork> network;
  std::optional<RewardedAdResult> result;
  app::AdOverlay overlay;
};

const Press kClosingPresses[] = {Key::Escape, Key::Enter, Key::Space, GamepadButton::South,
                                 GamepadButton::East};

TEST_F(AdOverlayKeys, AnInterstitialClosesByAnyOfItsKeysOnlyAfterItsCountdown) {
  for (const Press& press : kClosingPresses) {
    SCOPED_TRACE(press.index() == 0 ? "a key" : "a pad button");
    ASSERT_TRUE(network->IsInterstitialReady());
    network->ShowInterstitial();
    network->Tick(kFrame);
    EXPECT_FALSE(Frame(press)) << "no close button yet";
    EXPECT_TRUE(app::AdOverlay::Covers(world));
    Run(2.1f);
    EXPECT_TRUE(Frame(press));
    EXPECT_FALSE(app::AdOverlay::Covers(world));
    Run(2.0f);  // the next one loads
  }
}

TEST_F(AdOverlayKeys, KeysThatCloseNothingLeaveTheAdAlone) {
  network->ShowInterstitial();
  Run(2.1f);
  for (const Press& press :
       {Press(Key::W), Press(Key::F11), Press(GamepadButton::Start), Press(GamepadButton::DPadUp)})
    EXPECT_FALSE(Frame(press));
  EXPECT_TRUE(app::AdOverlay::Covers(world));
}

// Before its end a rewarded video asks: Enter or A keeps watching, Escape or B leaves
// (Skipped: the reward is lost). Watched to the end, any closing key collects.
TEST_F(AdOverlayKeys, LeavingARewardedVideoEarlyAsksFirst) {
  network->ShowRewardedVideo();
  network->Tick(kFrame);
  EXPECT_FALSE(Frame(Key::Escape)) << "asks";
  EXPECT_FALSE(Frame(Key::Enter)) << "keeps watching";
  EXPECT_TRUE(app::AdOverlay::Covers(world));
  EXPECT_FALSE(Frame(GamepadButton::East)) << "asks again";
  EXPECT_TRUE(Frame(GamepadButton::East)) << "leaves";
  EXPECT_EQ(result, RewardedAdResult::Skipped);

  Run(2.0f);
  result.reset();
  ASSERT_TRUE(network->IsRewardedVideoAvailable());
  network->ShowRewardedVideo();
  Run(2.1f);
  EXPECT_TRUE(Frame(GamepadButton::South)) << "watched to the end: no question";
  EXPECT_EQ(result, RewardedAdResult::Finished);
}

TEST_F(AdOverlayKeys, AQuestionLeftOpenUntilTheVideosEndNoLongerCostsTheReward) {
  network->ShowRewardedVideo();
  network->Tick(kFrame);
  EXPECT_FALSE(Frame(Key::Escape)) << "asks";
  Run(2.1f);
  // Enter is "keep watching" while the question stands: with the video over it closes.
  EXPECT_TRUE(Frame(Key::Enter));
  EXPECT_EQ(result, RewardedAdResult::Finished);
}

// The card at 1280x720 (its layout unit is 1): the close button's middle and the two answers
// of the question before leaving a rewarded video.
const ImVec2 kCloseButton{1232.0f, 48.0f};
const ImVec2 kKeepWatching{499.0f, 421.0f};
const ImVec2 kLeave{781.0f, 421.0f};
const ImVec2 kElsewhere{640.0f, 600.0f};

class AdOverlayMouse : public AdOverlayKeys {
 protected:
  AdOverlayMouse() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280.0f, 720.0f);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~AdOverlayMouse() override { ImGui::DestroyContext(); }

  void Draw(ImVec2 mouse, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = kFrame;
    io.MousePos = mouse;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    overlay.Draw(world, nullptr, {1280.0f, 720.0f});
    ImGui::Render();
    network->Tick(kFrame);
  }
  // A click as a player makes it: over the place, press, release.
  void Click(ImVec2 at) {
    Draw(at, false);
    Draw(at, true);
    Draw(at, false);
  }
};

TEST_F(AdOverlayMouse, TheCloseButtonClosesAnInterstitialOnceItsCountdownIsOver) {
  network->ShowInterstitial();
  network->Tick(kFrame);
  Click(kCloseButton);
  EXPECT_TRUE(app::AdOverlay::Covers(world)) << "no close button during the countdown";
  Run(2.1f);
  Click(kElsewhere);
  EXPECT_TRUE(app::AdOverlay::Covers(world)) << "a press beside the button closes nothing";
  Click(kCloseButton);
  EXPECT_FALSE(app::AdOverlay::Covers(world));
}

TEST_F(AdOverlayMouse, LeavingARewardedVideoByMouseAsksAndKeepsOrLosesTheReward) {
  network->ShowRewardedVideo();
  network->Tick(kFrame);
  Click(kCloseButton);
  Click(kKeepWatching);
  EXPECT_TRUE(app::AdOverlay::Covers(world));
  EXPECT_FALSE(result.has_value());
  Click(kCloseButton);
  Click(kLeave);
  EXPECT_FALSE(app::AdOverlay::Covers(world));
  EXPECT_EQ(result, RewardedAdResult::Skipped);

  Run(2.0f);
  result.reset();
  ASSERT_TRUE(network->IsRewardedVideoAvailable());
  network->ShowRewardedVideo();
  Run(2.1f);
  Click(kCloseButton);  // watched to the end: no question
  EXPECT_EQ(result, RewardedAdResult::Finished);
}

}  // namespace

#endif  // THREADLINE_HAS_DESKTOP
