/*
 * Tests the game panel in two settings: assembled by hand from bare objects, and inside a booted
 * game with its HUD. The hand-built tests fill the panel's public fields themselves and call it
 * directly. The booted tests find the panel in the HUD's hierarchy, drive it through a level
 * change or player input, and then read active flags and the fade's alpha after a number of
 * frames.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelTransitionPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/WarningText.h"
#include "support/BootedGame.h"

namespace game {
namespace {

TEST(GamePanel, ShowsItsWarningAndHidesTheMissionWidgetsAtTheLevelChange) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject* go = engine::GameObject::Create("GamePanel");
  auto* panel = go->AddComponent<GamePanel>();
  engine::GameObject* area = engine::GameObject::Create("Missions", &go->transform());
  engine::GameObject* first = engine::GameObject::Create("Mission0", &area->transform());
  engine::GameObject* second = engine::GameObject::Create("Mission1", &area->transform());
  panel->bossMissionArea = area;
  engine::GameObject* card = engine::GameObject::Create("Warning", &go->transform());
  auto* text = card->AddComponent<engine::Text>();
  auto* warning = card->AddComponent<WarningText>();
  warning->warningText = text;
  panel->generalPurposeWarningText = warning;
  loop.RunFrames(1);

  panel->ShowGeneralPurposeWarningText("Not enough money!");
  EXPECT_EQ(text->text, "Not enough money!");
  EXPECT_TRUE(warning->IsActive());

  panel->DisableBossMissionLevelTransition();
  // ActiveSelf reads an object's own flag, so hiding only the parent area would leave both
  // missions true and fail here.
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());
  EXPECT_TRUE(area->ActiveSelf());
}

TEST(GamePanel, EnablingPutsTheMoneyTextBackToRest) {
  engine::World world;
  engine::GameObject* go = engine::GameObject::Create("GamePanel");
  // Switched off before the panel is added, so that its initialisation waits until the holder is
  // in the list; otherwise there would be no text whose colour it could capture.
  go->SetActive(false);
  auto* text = engine::GameObject::Create("Money", &go->transform())->AddComponent<engine::Text>();
  text->color = {1, 1, 1, 1};
  auto* panel = go->AddComponent<GamePanel>();
  CurrencyAmountHolder holder;
  holder.amountText = text;
  panel->currencyAmountHolders.push_back(holder);
  go->SetActive(true);  // initialised: the rest colour is captured
  // Caught mid-animation when the panel was hidden.
  text->color = panel->panelSettings.textIncreaseColor;
  text->transform().SetLocalScale(glm::vec3(1.1f));
  panel->currencyAmountHolders[0].isAnimating = true;
  go->SetActive(false);
  go->SetActive(true);
  // White is the colour from before the first activation. A panel that captured the rest colour
  // again on each enabling would take over the animation's colour and keep it.
  EXPECT_EQ(text->color, glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(text->transform().LocalScale(), glm::vec3(1.0f));
  EXPECT_FALSE(panel->currencyAmountHolders[0].isAnimating);
}

// The booted game with its HUD: the level change covers the
// screen with the fade, hides the game panel under it and brings it back at the end.
TEST(GamePanel, TheBootedHudFadesBetweenLevelsAndComesBack) {
  game::BootSceneSetup setup = testsupport::TestBootSetup();
  setup.withHud = true;
  testsupport::BootedGame scene(std::move(setup));
  scene.Run(10);
  auto* panel = scene.hud->GetComponentInChildren<GamePanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(scene.ui->gamePanel.Get(), panel);
  EXPECT_TRUE(panel->gameObject().ActiveSelf());
  LevelTransitionPanel* transition = scene.ui->transitionPanel.Get();
  ASSERT_NE(transition, nullptr);
  const engine::Image* fade = transition->fadeImage.Get();
  ASSERT_NE(fade, nullptr);
  engine::GameObject* hint = panel->dragToMoveTutorial.Get();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->ActiveSelf());

  GameManager::ChangeNextScene();
  // Checked before another frame runs: the panel must be hidden by the call itself.
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
  scene.Run(30);
  // A wide band proves the fade is under way without fixing its exact curve, but a much shorter or
  // longer fade would leave it.
  EXPECT_GT(fade->color.w, 0.2f);
  EXPECT_LT(fade->color.w, 0.8f);
  // The limit of 600 frames turns a level change that never finishes into a failed check instead
  // of an endless loop.
  for (int frame = 0; frame < 600 && GameManager::LevelChangeInProgress(); ++frame) scene.Run(1);
  EXPECT_TRUE(panel->gameObject().ActiveSelf());
  EXPECT_FALSE(transition->gameObject().ActiveSelf());
  EXPECT_EQ(fade->color.w, 0.0f);
}

// The hint goes with the first steering of any kind: a gamepad player never drags.
TEST(GamePanel, TheDragHintGoesWithTheFirstSteeringOfAnyKind) {
  for (const bool drag : {true, false}) {
    game::BootSceneSetup setup = testsupport::TestBootSetup();
    setup.withHud = true;
    testsupport::BootedGame scene(std::move(setup));
    // Frames come from this loop because its RunFrame takes a callback that fills in the input.
    engine::FrameLoop loop(scene.world);
    loop.Input().SetScreenSize({1280.0f, 720.0f});
    const auto frames = [&](int n, const std::function<void(engine::InputState&)>& fill) {
      for (int i = 0; i < n; ++i) loop.RunFrame(testsupport::kFrame, fill);
    };
    frames(10, [](engine::InputState&) {});
    auto* panel = scene.hud->GetComponentInChildren<GamePanel>(true);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* hint = panel->dragToMoveTutorial.Get();
    ASSERT_TRUE(hint && hint->ActiveSelf());
    if (drag) {
      // The press lands at (640, 360) in a frame of its own. The three frames after it all report
      // (680, 360), as the offset is added to the press point and does not accumulate.
      const glm::vec2 at = loop.Input().ScreenSize() * 0.5f;
      frames(1, [&](engine::InputState& in) {
        in.PointerDown(engine::InputState::kMousePointerId, at);
      });
      frames(3, [&](engine::InputState& in) {
        in.PointerMove(engine::InputState::kMousePointerId, at + glm::vec2(40.0f, 0.0f));
      });
    } else {
      frames(3, [](engine::InputState& in) {
        in.SetGamepadConnected(true);
        in.SetGamepadLeftStick({0.0f, 1.0f});
      });
    }
    EXPECT_FALSE(hint->ActiveSelf()) << (drag ? "a drag" : "a gamepad's stick");
  }
}

}  // namespace
}  // namespace game
