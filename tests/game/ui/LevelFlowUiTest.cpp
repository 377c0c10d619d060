/*
 * Takes one LevelFlowUi through a fade in and a fade out at double game speed. Fade callbacks and
 * AvatarCanMove events go into the same list, so their order can be compared directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/EventBus.h"
#include "game/ui/LevelFlowUi.h"

using namespace game;

TEST(LevelFlowUi, FadesRunOnGameTimeAndFinishInThePanelsOrder) {
  engine::World world;
  LevelFlowUi* ui = engine::GameObject::Create("UI")->AddComponent<LevelFlowUi>();
  ASSERT_EQ(LevelFlowUi::Instance(), ui);
  std::vector<std::string> calls;
  EventManager::Get<AvatarCanMove>().AddListener(engine::Delegate<bool>::Callable(
      [&](bool value) { calls.push_back(value ? "move" : "lock"); }, &calls));

  ui->ShowPanel(LevelFlowUi::PanelType::Transition, false, false);
  EXPECT_FALSE(ui->GamePanelActive());
  // At scale 2 each frame counts 2/60 s, so a fade of 1 s ends on frame 30 and not on frame 60.
  engine::Time::SetTimeScale(2.0f);
  ui->FadeIn(1.0f, [&] { calls.push_back("in done"); });
  world.RunFrames(29);  // 0.97 s of game time
  EXPECT_TRUE(calls.empty());
  world.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"in done"}));
  EXPECT_EQ(ui->FadeAlpha(), 1.0f);

  calls.clear();
  ui->FadeOut(1.0f, [&] {
    calls.push_back("out done");
    EXPECT_FALSE(ui->GamePanelActive());  // the callback comes first
  });
  // The lock is sent by the FadeOut call itself, before any frame; the release has to wait until
  // the callback has run.
  EXPECT_EQ(calls, (std::vector<std::string>{"lock"}));
  world.RunFrames(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"lock", "out done", "move"}));
  EXPECT_TRUE(ui->GamePanelActive());
  EXPECT_FALSE(ui->TransitionPanelActive());
  EXPECT_EQ(ui->TopPanel(), LevelFlowUi::PanelType::Transition);  // bypasses the panel stack
  EXPECT_EQ(ui->FadeAlpha(), 0.0f);
}
