/*
 * Runs looping decorations (a pulse, a bob, a turn and a fade) through a controller and checks
 * their values over time and what a stop leaves behind. Make builds an object with one animation
 * wired to its controller; a test then starts it, steps frames of 1/60 s and reads the transform
 * or the image. Stopping with true puts the target back, stopping with false leaves it where it
 * is, and a new start resets first.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Image.h"
#include "game/ui/ContinuousFadeInOutAnimation.h"
#include "game/ui/ContinuousMoveUpDownAnimation.h"
#include "game/ui/ContinuousRotateAnimation.h"
#include "game/ui/ScaleUpDownAnimation.h"
#include "game/ui/TweenController.h"

namespace game {
namespace {

class TweenControllerTest : public ::testing::Test {
 protected:
  // The object stays off until the controller's fields are filled, because startOnEnable acts at
  // the moment of switching on. Each call replaces object and controller, so T() follows the
  // newest object.
  template <typename Animation>
  Animation* Make(bool startOnEnable = false) {
    object = engine::GameObject::Create("Decoration");
    object->SetActive(false);
    auto* animation = object->AddComponent<Animation>();
    controller = object->AddComponent<TweenController>();
    controller->tweenAnimation = animation;
    controller->startOnEnable = startOnEnable;
    object->SetActive(true);
    return animation;
  }
  engine::Transform& T() { return object->transform(); }

  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject* object = nullptr;
  TweenController* controller = nullptr;
};

TEST_F(TweenControllerTest, TheScalePulseLoopsBetweenOneAndOnePointOneUntilStopped) {
  auto* pulse = Make<ScaleUpDownAnimation>();
  controller->StartTween();
  // Half a second up and half a second down: one loop is 60 frames.
  loop.RunFrames(30);
  EXPECT_NEAR(T().LocalScale().x, 1.1f, 1e-3f);
  loop.RunFrames(30);
  EXPECT_NEAR(T().LocalScale().x, 1.0f, 1e-3f);
  loop.RunFrames(15 + 60 * 10);  // loops on: ten seconds later, half way up again
  EXPECT_GT(T().LocalScale().x, 1.02f);
  EXPECT_TRUE(pulse->sequence.IsPlaying());

  controller->StopTween(false);  // stays where it was
  const float stopped = T().LocalScale().x;
  loop.RunFrames(20);
  EXPECT_EQ(T().LocalScale().x, stopped);
  EXPECT_FALSE(pulse->sequence.IsActive());
  // A reset still works after the sequence has gone, so the start value does not depend on a
  // running tween.
  controller->StopTween(true);
  EXPECT_EQ(T().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenControllerTest, AStoppedBobPutsItsTargetBackExactlyWhereItStarted) {
  auto* bob = Make<ContinuousMoveUpDownAnimation>();
  bob->yMovement = 2.0f;
  T().SetPosition({1.5f, 0.25f, -3.0f});
  controller->StartTween();
  loop.RunFrames(60);
  // The top of the bob: the starting height 0.25 plus yMovement 2.0.
  EXPECT_NEAR(T().Position().y, 2.25f, 1e-3f);
  // 17 more frames leave the target part of the way through its travel, so the exact match below
  // can only come from putting it back.
  loop.RunFrames(17);
  controller->StopTween(true);
  EXPECT_EQ(T().Position(), glm::vec3(1.5f, 0.25f, -3.0f));
}

TEST_F(TweenControllerTest, StartingTwiceLeavesOneSequenceAndFirstPutsTheTargetBack) {
  auto* bob = Make<ContinuousMoveUpDownAnimation>();
  controller->StartTween();
  loop.RunFrames(30);
  // The copy still refers to the old sequence after bob takes a new one, which is how the test
  // sees that the restart ended it.
  const engine::Sequence first = bob->sequence;
  controller->StartTween();
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(bob->sequence.IsActive());
  EXPECT_EQ(T().Position(), glm::vec3(0.0f));  // Reset before the new start
  // Had the second start begun from the half-raised position, the top would lie above 0.5.
  loop.RunFrames(60);
  EXPECT_NEAR(T().Position().y, 0.5f, 1e-3f);  // one bob's height, not two
}

TEST_F(TweenControllerTest, TheTurnGoesOnPastFullTurnsAndResetsToNoRotation) {
  auto* turn = Make<ContinuousRotateAnimation>();
  turn->duration = 1.0f;
  controller->StartTween();
  loop.RunFrames(60 * 3 + 15);  // three turns and a quarter
  // 195 frames are 3.25 turns at one second each; the quarter left over carries the x axis onto y.
  const glm::vec3 forward = T().Rotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(forward.y, 1.0f, 1e-2f);
  controller->StopTween(true);
  // glm's quaternion constructor takes w first, so this is the identity.
  EXPECT_EQ(T().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(TweenControllerTest, TheFadeLoopsTheImagesAlphaAndDoesNothingWithoutAnImage) {
  object = engine::GameObject::Create("NoImage");
  auto* blind = object->AddComponent<ContinuousFadeInOutAnimation>();
  // Called directly, without a controller: with no image to fade, no sequence is made.
  blind->StartAnimation(object->transform());
  EXPECT_FALSE(blind->sequence.IsActive());

  auto* fade = Make<ContinuousFadeInOutAnimation>();
  // Adding the image after Make is early enough, as nothing starts before StartTween.
  auto* image = object->AddComponent<engine::Image>();
  image->color = {1.0f, 0.5f, 0.0f, 0.8f};
  controller->StartTween();
  // The alpha takes a second to reach 0 and another to return to the image's own 0.8, not to 1.
  // The last 30 frames leave it part way, so the stop has something to restore.
  loop.RunFrames(60);
  EXPECT_NEAR(image->color.w, 0.0f, 1e-3f);
  loop.RunFrames(60);
  EXPECT_NEAR(image->color.w, 0.8f, 1e-3f);
  loop.RunFrames(30);
  fade->StopAnimation(true);
  EXPECT_EQ(image->color, glm::vec4(1.0f, 0.5f, 0.0f, 0.8f));
}

TEST_F(TweenControllerTest, StartOnEnableRunsWhileSwitchedOnAndStopsWithoutResetWhenOff) {
  auto* pulse = Make<ScaleUpDownAnimation>(true);
  EXPECT_TRUE(pulse->sequence.IsActive());
  loop.RunFrames(15);
  const float scale = T().LocalScale().x;
  EXPECT_GT(scale, 1.0f);
  object->SetActive(false);
  EXPECT_FALSE(pulse->sequence.IsActive());
  EXPECT_EQ(T().LocalScale().x, scale);  // no reset
  object->SetActive(true);
  EXPECT_EQ(T().LocalScale().x, 1.0f);  // a fresh start resets first
  EXPECT_TRUE(pulse->sequence.IsActive());
}

}  // namespace
}  // namespace game
