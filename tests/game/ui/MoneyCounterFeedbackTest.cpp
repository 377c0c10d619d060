#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/core/EventBus.h"
#include "game/prefabs/HudPrefab.h"
#include "game/ui/MoneyCounterFeedback.h"

namespace game {
namespace {

struct CounterFixture {
  CounterFixture() {
    engine::InputState::Current().SetScreenSize({1280, 720});
    engine::GameObject* hud = HudPrefab::Build();
    feedback = hud->GetComponentInChildren<MoneyCounterFeedback>();
    loop.RunFrame(1.0f / 60.0f);
  }
  engine::World world;
  engine::FrameLoop loop{world};
  MoneyCounterFeedback* feedback = nullptr;
};

// Money coming in sends coins to the counter, which land and rest again; the first figure
// (the wallet as it stands) and money going out send none.
TEST(MoneyCounterFeedbackTest, CoinsFlyOnlyForMoneyComingIn) {
  CounterFixture f;
  ASSERT_NE(f.feedback, nullptr);
  EventManager::Get<MoneyChanged>().Execute(100);
  EXPECT_EQ(f.feedback->CoinsInFlight(), 0);
  EventManager::Get<MoneyChanged>().Execute(80);
  EXPECT_EQ(f.feedback->CoinsInFlight(), 0);
  EventManager::Get<MoneyChanged>().Execute(110);
  EXPECT_EQ(f.feedback->CoinsInFlight(), 3);
  f.loop.RunFrames(60, 1.0f / 60.0f);
  EXPECT_EQ(f.feedback->CoinsInFlight(), 0);
}

// Money short flashes the counter, once a second at most: asked every frame (the avatar on
// a pad it cannot pay), it does not flicker.
TEST(MoneyCounterFeedbackTest, MoneyShortFlashesAtMostOnceASecond) {
  CounterFixture f;
  ASSERT_NE(f.feedback, nullptr);
  EventManager::Get<MoneyShort>().Execute();
  EXPECT_TRUE(f.feedback->Flashing());
  for (int i = 0; i < 40; ++i) {  // 0.67 s, past the flash, asked all along
    f.loop.RunFrame(1.0f / 60.0f);
    EventManager::Get<MoneyShort>().Execute();
  }
  EXPECT_FALSE(f.feedback->Flashing());
  f.loop.RunFrames(30, 1.0f / 60.0f);
  EventManager::Get<MoneyShort>().Execute();
  EXPECT_TRUE(f.feedback->Flashing());
}

}  // namespace
}  // namespace game
