// The desktop's review dialog, played with the mouse and the keys through ImGui running
// without a window (no backend: a display size, a built font atlas, frames by hand).
#if THREADLINE_HAS_DESKTOP

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>
#include <vector>

#include "app/desktop/ReviewDialog.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace app {
namespace {

using engine::ReviewErrorCode;

// 1280x720: the layout's unit is 1, so the places below are the dialog's own numbers.
constexpr glm::vec2 kDisplay{1280.0f, 720.0f};
ImVec2 Star(int i) {
  return {452.0f + static_cast<float>(i - 1) * 78.0f + 32.0f, 357.0f};
}
const ImVec2 kRate{530.0f, 468.0f};
const ImVec2 kLater{750.0f, 468.0f};
const ImVec2 kOutside{60.0f, 60.0f};

class ReviewDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(kDisplay.x, kDisplay.y);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    Frame(kOutside, false);
  }
  void TearDown() override { ImGui::DestroyContext(); }

  void Frame(ImVec2 mouse, bool down) {
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = mouse;
    io.MouseDown[0] = down;
    ImGui::NewFrame();
    dialog.Draw(nullptr, kDisplay);
    ImGui::Render();
  }
  // A click as a player makes it: over the place, press, release.
  void Click(ImVec2 at) {
    Frame(at, false);
    Frame(at, true);
    Frame(at, false);
  }
  void Launch() {
    std::shared_ptr<engine::ReviewToken> token;
    dialog.RequestReviewFlow(
        [&](ReviewErrorCode, std::shared_ptr<engine::ReviewToken> t) { token = std::move(t); });
    dialog.LaunchReviewFlow(token, [this](ReviewErrorCode e) { answers.push_back(e); });
  }

  ReviewDialog dialog;
  std::vector<ReviewErrorCode> answers;
};

// Tapped stars are kept, "Rate" sends them and the launch completes without an error, once.
TEST_F(ReviewDialogTest, TappingStarsThenRateAnswersOnceAndLogsTheStars) {
  engine::LogCapture log;
  Launch();
  ASSERT_TRUE(dialog.IsOpen());
  Click(kRate);  // no star yet: Rate is not offered
  EXPECT_TRUE(dialog.IsOpen());
  Click(Star(2));
  Click(Star(4));
  EXPECT_EQ(dialog.Stars(), 4);
  EXPECT_TRUE(answers.empty());
  Click(kRate);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(answers, std::vector<ReviewErrorCode>{ReviewErrorCode::NoError});
  EXPECT_TRUE(log.Contains("Review dialog: rated 4 of 5 stars"));
  Click(kRate);  // gone: nothing more
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ReviewDialogTest, LaterClosesWithoutStarsAndStillCompletes) {
  engine::LogCapture log;
  Launch();
  Click(kOutside);  // the dimmed screen around the card does nothing
  EXPECT_TRUE(dialog.IsOpen());
  Click(Star(5));
  Click(kLater);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(answers, std::vector<ReviewErrorCode>{ReviewErrorCode::NoError});
  EXPECT_TRUE(log.Contains("Review dialog: later"));
}

// The keys and the pad: arrows and d-pad choose (1..5), Enter or A rates, Escape or B is Later.
TEST_F(ReviewDialogTest, KeysAndPadChooseRateAndPutOff) {
  engine::World world;
  engine::InputState& input = world.GetSystem<engine::InputState>();
  auto press = [&](auto down, auto up) {
    input.BeginFrame();
    down();
    dialog.HandleKeys(input);
    up();
  };
  auto key = [&](engine::Key k) { press([&] { input.KeyDown(k); }, [&] { input.KeyUp(k); }); };
  auto button = [&](engine::GamepadButton b) {
    press([&] { input.GamepadButtonDown(b); }, [&] { input.GamepadButtonUp(b); });
  };

  engine::LogCapture log;
  Launch();
  key(engine::Key::Enter);  // no star yet
  EXPECT_TRUE(dialog.IsOpen());
  key(engine::Key::Left);
  EXPECT_EQ(dialog.Stars(), 1);
  for (int i = 0; i < 6; ++i) key(engine::Key::Right);
  EXPECT_EQ(dialog.Stars(), 5);
  button(engine::GamepadButton::DPadLeft);
  button(engine::GamepadButton::South);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_TRUE(log.Contains("Review dialog: rated 4 of 5 stars"));

  Launch();
  EXPECT_EQ(dialog.Stars(), 0);  // a new launch starts with none
  key(engine::Key::Escape);
  EXPECT_FALSE(dialog.IsOpen());
  Launch();
  button(engine::GamepadButton::East);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(answers, std::vector<ReviewErrorCode>(3, ReviewErrorCode::NoError));
  EXPECT_EQ(log.Count("Review dialog: later"), 2u);
}

// Under the bot the dialog shows for a while and then answers "Later" by itself, once; a
// player's own answer before that counts instead.
TEST_F(ReviewDialogTest, UnderTheBotItClosesByItselfAfterItsTime) {
  engine::LogCapture log;
  dialog.closeByItselfAfter = 3.0f;
  Launch();
  dialog.Advance(1.0f);
  dialog.Advance(1.5f);
  EXPECT_TRUE(dialog.IsOpen());
  dialog.Advance(0.5f);
  EXPECT_FALSE(dialog.IsOpen());
  dialog.Advance(5.0f);
  EXPECT_EQ(answers, std::vector<ReviewErrorCode>{ReviewErrorCode::NoError});
  EXPECT_TRUE(log.Contains("Review dialog: later (closed by itself: the bot plays)"));

  Launch();  // its time starts again
  dialog.Advance(2.0f);
  Click(Star(5));
  Click(kRate);
  dialog.Advance(5.0f);
  EXPECT_EQ(answers, std::vector<ReviewErrorCode>(2, ReviewErrorCode::NoError));
  EXPECT_TRUE(log.Contains("Review dialog: rated 5 of 5 stars"));

  dialog.closeByItselfAfter.reset();  // a player's window: it waits
  Launch();
  dialog.Advance(600.0f);
  EXPECT_TRUE(dialog.IsOpen());
}

// A launch without a token, or while the dialog is up, fails at once and leaves the open one.
TEST_F(ReviewDialogTest, ALaunchItCannotShowFailsAtOnce) {
  std::optional<ReviewErrorCode> noToken;
  dialog.LaunchReviewFlow(nullptr, [&](ReviewErrorCode e) { noToken = e; });
  EXPECT_EQ(noToken, ReviewErrorCode::ErrorLaunch);
  EXPECT_FALSE(dialog.IsOpen());

  Launch();
  std::optional<ReviewErrorCode> second;
  dialog.LaunchReviewFlow(std::make_shared<engine::ReviewToken>(),
                          [&](ReviewErrorCode e) { second = e; });
  EXPECT_EQ(second, ReviewErrorCode::ErrorLaunch);
  EXPECT_TRUE(dialog.IsOpen());
  dialog.Later();
  EXPECT_EQ(answers, std::vector<ReviewErrorCode>{ReviewErrorCode::NoError});
}

}  // namespace
}  // namespace app

#endif
