#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Text.h"
#include "game/ui/WarningText.h"

namespace game {
namespace {

class WarningTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* card = engine::GameObject::Create("Warning");
    text = engine::GameObject::Create("Text", &card->transform())->AddComponent<engine::Text>();
    warning = card->AddComponent<WarningText>();
    warning->warningText = text;
    loop.RunFrames(1);  // first run: scale 0
  }
  float Scale() const { return warning->transform().LocalScale().x; }
  void RunSeconds(float seconds) { loop.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  engine::World world;
  engine::FrameLoop loop{world};
  engine::Text* text = nullptr;
  WarningText* warning = nullptr;
};

TEST_F(WarningTextTest, IdleAtFirstRun) {
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(warning->IsActive());
}

// The pop-out takes popOutDuration; the fade then takes the given duration, or the
// component's own (1.5 s) for a negative one; at the end the text is idle again.
TEST_F(WarningTextTest, PopsOutThenFadesAndHidesOnItsTiming) {
  struct Case {
    float argument;
    float fade;
  };
  for (const Case c : {Case{-1.0f, 1.5f}, Case{3.0f, 3.0f}}) {
    SCOPED_TRACE(c.argument);
    warning->ShowText("Not enough money!");
    warning->HideWarningText();
    warning->ShowWarningText(c.argument);
    EXPECT_EQ(text->text, "Not enough money!");
    EXPECT_EQ(Scale(), 0.0f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(text->color.w, 1.0f);
    RunSeconds(c.fade * 0.5f);
    EXPECT_GT(text->color.w, 0.1f);
    EXPECT_LT(text->color.w, 0.9f);
    EXPECT_TRUE(warning->IsActive());
    RunSeconds(c.fade * 0.5f - 1.0f / 60.0f);
    EXPECT_TRUE(warning->IsActive());  // a frame before the end
    RunSeconds(1.0f / 60.0f);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(warning->IsActive());
  }
}

TEST_F(WarningTextTest, ASecondShowingWhileUpIsIgnoredButItsTextMayChange) {
  warning->ShowWarningText(-1.0f);
  RunSeconds(1.0f);
  const float alpha = text->color.w;
  warning->ShowWarningText(-1.0f);  // would restart at scale 0, alpha 1
  warning->SetWarningText("changed");
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(text->color.w, alpha);
  EXPECT_EQ(text->text, "changed");
  RunSeconds(1.0f);  // 2.0 s after the first showing: idle, and a new one is accepted
  EXPECT_FALSE(warning->IsActive());
  warning->ShowWarningText(-1.0f);
  EXPECT_TRUE(warning->IsActive());
}

TEST_F(WarningTextTest, WithoutAutoHideItStaysUpAndPulsesUntilHidden) {
  warning->autoHideActive = false;
  warning->animateAfterPopOut = true;
  warning->ShowWarningText(-1.0f);
  RunSeconds(0.5f);
  float low = 10.0f, high = 0.0f;
  for (int frame = 0; frame < 300; ++frame) {  // 5 s
    loop.RunFrames(1);
    low = std::min(low, Scale());
    high = std::max(high, Scale());
  }
  EXPECT_NEAR(low, 1.0f, 0.01f);
  EXPECT_NEAR(high, 1.1f, 0.01f);
  EXPECT_TRUE(warning->IsActive());
  EXPECT_FLOAT_EQ(text->color.w, 1.0f);

  warning->HideWarningText();
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(warning->IsActive());
  RunSeconds(1.0f);
  EXPECT_EQ(Scale(), 0.0f);  // the pulse is gone with it
}

}  // namespace
}  // namespace game
