/*
 * Checks the money figure a counter shows. The first amount appears at once; later ones roll from
 * the figure on show to the new target in one second and end exactly on it. Amounts arrive through
 * SetMoneyText or, while the object is on, through the MoneyChanged event. ShownMoney is the
 * moving figure and TargetMoney the amount it is heading for.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

class UIControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* counter = engine::GameObject::Create("Counter");
    text = counter->AddComponent<engine::Text>();
    ui = counter->AddComponent<UIController>();
    ui->moneyTxt = text;
  }
  engine::World world;
  engine::FrameLoop loop{world};
  engine::Text* text = nullptr;
  UIController* ui = nullptr;
};

TEST_F(UIControllerTest, TheFirstAmountShowsAtOnceAndLaterOnesRollThereOverOneSecond) {
  ui->SetMoneyText(100);
  EXPECT_EQ(text->text, "100");

  ui->SetMoneyText(100100);
  loop.RunFrames(30);
  const int halfway = std::stoi(text->text);
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 100100);
  // Frame 59 of 60, so the figure must still be short of the target.
  loop.RunFrames(29);
  EXPECT_LT(ui->ShownMoney(), 100100);  // a frame before the end
  loop.RunFrames(1);
  EXPECT_EQ(text->text, "100100");
  EXPECT_EQ(ui->TargetMoney(), 100100);
}

TEST_F(UIControllerTest, ANewAmountRollsOnFromWhatIsShown) {
  ui->SetMoneyText(0);
  ui->SetMoneyText(1000);
  loop.RunFrames(30);
  const int shown = ui->ShownMoney();
  ui->SetMoneyText(-50);  // a purchase during the roll
  // One frame moves the figure down from where it stood without jumping to -50, so the roll
  // neither restarts from 1000 nor ends early.
  loop.RunFrames(1);
  EXPECT_LT(ui->ShownMoney(), shown);
  EXPECT_GT(ui->ShownMoney(), -50);
  loop.RunFrames(60);
  EXPECT_EQ(text->text, "-50");
}

TEST_F(UIControllerTest, RollingNearTheLargestAmountNeverShowsAWrappedFigure) {
  engine::FrameLoop loop(world);
  // The last pair is the hardest: from -2147483648 to 0 is 2147483648, one more than an int can
  // hold. The lowest value is written as a subtraction because its digits alone do not fit an int.
  for (const auto& [from, to] : {std::pair{0, 2147483647}, std::pair{2147483647, 2147483000},
                                 std::pair{-2147483647 - 1, 0}}) {
    ui->SetMoneyText(from);
    // 61 frames outlast the 60-frame roll, so the counter rests on the starting amount before the
    // measured roll begins.
    loop.RunFrames(61, 1.0f / 60.0f);
    ui->SetMoneyText(to);
    for (int frame = 0; frame < 61; ++frame) {
      loop.RunFrame(1.0f / 60.0f);
      EXPECT_GE(ui->ShownMoney(), std::min(from, to)) << from << " -> " << to;
      EXPECT_LE(ui->ShownMoney(), std::max(from, to)) << from << " -> " << to;
    }
    EXPECT_EQ(text->text, std::to_string(to));
  }
}

TEST_F(UIControllerTest, FollowsMoneyChangedWhileSwitchedOn) {
  engine::FrameLoop loop(world);
  // No frame has run yet: the counter listens from the moment it is added, and as a first amount
  // 70 needs no roll.
  EventManager::Get<MoneyChanged>().Execute(70);
  EXPECT_EQ(text->text, "70");
  ui->gameObject().SetActive(false);
  EventManager::Get<MoneyChanged>().Execute(90);
  // The 90 sent while it was off is dropped, not even kept as a target.
  EXPECT_EQ(ui->TargetMoney(), 70);
}

}  // namespace
}  // namespace game
