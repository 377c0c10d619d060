#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/SewingArmPrefab.h"
#include "game/production/ClothController.h"
#include "game/production/NeedleTrigger.h"
#include "game/production/RoboticArmController.h"

namespace game {
namespace {

// A power of two: every duration of the arm at these speeds is a whole number of frames, so
// the frame a cloth finishes on is exact.
constexpr float kFrame = 1.0f / 64.0f;

// Stands in for the machine: records what the arm calls back, by frame.
class RecordingMachine : public engine::Component, public RoboticArmController::Machine {
 public:
  int colourCalls = 0;
  std::vector<float> decreaseTimes;
  std::vector<std::int64_t> finishFrames;

  void ChangeColorOfCloth() override { ++colourCalls; }
  void StartDecreaseSplines(float time) override { decreaseTimes.push_back(time); }
  void FinishSewing() override { finishFrames.push_back(engine::Time::FrameCount()); }
};

struct ArmFixture {
  engine::World world;
  engine::FrameLoop loop{world};
  RecordingMachine* machine = nullptr;
  RoboticArmController* arm = nullptr;
  ClothController* cloth = nullptr;

  explicit ArmFixture(float speed) {
    {
      engine::LifecycleBatch batch;
      engine::GameObject* root = engine::GameObject::Create("Machine");
      root->transform().SetPosition({4.0f, 0.0f, 1.0f});
      machine = root->AddComponent<RecordingMachine>();
      arm = SewingArmPrefab::Build(&root->transform())->GetComponent<RoboticArmController>();
      cloth =
          GarmentPrefab::Build(Enums::ClothType::Tshirt, Pools::Types::Tshirt, &root->transform())
              ->GetComponent<ClothController>();
    }
    loop.RunFrame(kFrame);  // the arm first runs: its rest pose
    arm->UpgradeSpeed(speed);
  }

  float Tile() const { return cloth->ClothMaterial()->GetFloat("_tile"); }
  glm::vec3 At() const { return arm->transform().LocalPosition(); }
  bool AnimatorOn() const { return arm->animator->Enabled(); }
  // Frames from now until the machine hears the cloth is done (at most `limit`).
  std::int64_t FramesToFinish(std::int64_t limit) {
    const std::int64_t from = engine::Time::FrameCount();
    for (std::int64_t i = 0; i < limit && machine->finishFrames.empty(); ++i) loop.RunFrame(kFrame);
    return machine->finishFrames.empty() ? -1 : machine->finishFrames.front() - from;
  }
};

std::int64_t Frames(float seconds) {
  return std::llround(seconds / kFrame);
}

// A cloth takes 43/s seconds: ten sweeps to x = −1, each 0.13 further along −z, then back to
// rest; the rope is asked to feed for 36/s, the cloth coloured once.
TEST(RoboticArmController, SweepsTenTimesAndFinishesAfterFortyThreeOverSpeedSeconds) {
  for (float speed : {0.5f, 1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE(speed);
    ArmFixture f(speed);
    const glm::vec3 rest = f.At();
    f.arm->StartSewing(f.cloth, 1);
    EXPECT_TRUE(f.AnimatorOn());
    EXPECT_EQ(f.machine->colourCalls, 1);
    ASSERT_EQ(f.machine->decreaseTimes.size(), 1u);
    EXPECT_FLOAT_EQ(f.machine->decreaseTimes[0], 36.0f / speed);

    std::vector<float> sweepEndsZ;
    bool atEnd = false;
    int maxCount = 0;
    const std::int64_t total = Frames(43.0f / speed);
    for (std::int64_t i = 0; i < total - 1; ++i) {
      f.loop.RunFrame(kFrame);
      maxCount = std::max(maxCount, f.arm->Count());
      const bool nowAtEnd = std::abs(f.At().x + 1.0f) < 1e-4f;
      if (nowAtEnd && !atEnd) sweepEndsZ.push_back(f.At().z);
      atEnd = nowAtEnd;
    }
    EXPECT_TRUE(f.machine->finishFrames.empty()) << "finished a frame early";
    f.loop.RunFrame(kFrame);
    ASSERT_EQ(f.machine->finishFrames.size(), 1u) << "not finished after 43/s s";

    ASSERT_EQ(sweepEndsZ.size(), 10u);
    for (std::size_t k = 0; k < sweepEndsZ.size(); ++k)
      EXPECT_NEAR(sweepEndsZ[k], rest.z - 0.13f * static_cast<float>(k), 1e-4f);
    EXPECT_EQ(maxCount, 10);
    EXPECT_EQ(f.arm->Count(), 0);
    EXPECT_LT(glm::length(f.At() - rest), 1e-4f);
    EXPECT_EQ(f.machine->colourCalls, 1);
  }
}

// The animator runs while the arm sweeps and rests while it lifts and steps.
TEST(RoboticArmController, AnimatesOnlyDuringSweeps) {
  ArmFixture f(1.0f);
  f.arm->StartSewing(f.cloth, 2);
  f.loop.RunFrames(static_cast<int>(Frames(1.5f)), kFrame);  // mid-sweep
  EXPECT_TRUE(f.AnimatorOn());
  f.loop.RunFrames(static_cast<int>(Frames(1.75f)), kFrame);  // 3.25 s: lifting
  EXPECT_FALSE(f.AnimatorOn());
  EXPECT_GT(f.At().y, 1.7f);
  f.loop.RunFrames(static_cast<int>(Frames(1.5f)), kFrame);  // 4.75 s: the second sweep
  EXPECT_TRUE(f.AnimatorOn());
  EXPECT_EQ(f.arm->Count(), 2);
}

// Where a pause falls decides whether it holds the arm: a sweep or the lift is held until the
// machine resumes (through ContinueSewing or StartSewing, which then starts no new cloth); the
// two moves after the lift and the way back to rest run on.
TEST(RoboticArmController, APauseHoldsASweepOrTheLiftButNotTheRestOfTheChain) {
  struct Case {
    const char* name;
    float pauseAt;  // seconds into the cloth at s = 1
    float hold;     // seconds paused
    bool resumeWithStart;
    std::int64_t finishAfter;  // frames from the start
  };
  const Case cases[] = {
      {"mid third sweep, ContinueSewing", 9.5f, 5.0f, false, Frames(48.0f)},
      {"mid third sweep, StartSewing again", 9.5f, 5.0f, true, Frames(48.0f)},
      {"in the lift", 3.25f, 2.0f, false, Frames(45.0f)},
      {"in the step back to x = 1", 3.6f, 2.0f, false, Frames(43.0f)},
      {"in the lowering", 3.9f, 2.0f, false, Frames(43.0f)},
      {"on the way back to rest", 41.5f, 2.0f, false, Frames(43.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmFixture f(1.0f);
    const std::int64_t start = engine::Time::FrameCount();
    f.arm->StartSewing(f.cloth, 1);
    f.loop.RunFrames(static_cast<int>(Frames(c.pauseAt)), kFrame);
    const int count = f.arm->Count();
    const glm::vec3 pausedAt = f.At();
    f.arm->StopSewing();
    EXPECT_FALSE(f.AnimatorOn());
    EXPECT_FALSE(f.arm->Needle()->IsSewing());
    f.loop.RunFrames(static_cast<int>(Frames(c.hold)), kFrame);
    const bool held = c.finishAfter > Frames(43.0f);
    if (held) {
      EXPECT_LT(glm::length(f.At() - pausedAt), 1e-5f);
      EXPECT_EQ(f.arm->Count(), count);
    }
    if (c.resumeWithStart)
      f.arm->StartSewing(f.cloth, 1);
    else
      f.arm->ContinueSewing(f.cloth);
    // StartSewing only resumes the movement; the needle waits for ContinueSewing.
    EXPECT_EQ(f.arm->Needle()->IsSewing(), !c.resumeWithStart);
    if (held) {
      EXPECT_EQ(f.arm->Count(), count);
    }
    EXPECT_EQ(f.machine->colourCalls, 1);  // still the same cloth
    f.FramesToFinish(Frames(60.0f));
    ASSERT_EQ(f.machine->finishFrames.size(), 1u);
    EXPECT_EQ(f.machine->finishFrames.front() - start, c.finishAfter);
  }
}

// At game speed 16 a frame is longer than the short moves: the chain still runs every move,
// once, and finishes the cloth at rest, within one frame per move of 43/s game seconds.
TEST(RoboticArmController, AtGameSpeedSixteenEveryMoveStillRunsOnce) {
  ArmFixture f(1.0f);
  const glm::vec3 rest = f.At();
  engine::Time::SetTimeScale(16.0f);
  f.arm->StartSewing(f.cloth, 1);
  const double start = engine::Time::GameTimeAsDouble();
  int sweeps = 0;
  bool atEnd = false;
  constexpr float kAppFrame = 1.0f / 60.0f;  // 0.27 game seconds: longer than a lowering
  for (int i = 0; i < 400 && f.machine->finishFrames.empty(); ++i) {
    f.loop.RunFrame(kAppFrame);
    const bool nowAtEnd = std::abs(f.At().x + 1.0f) < 1e-4f;
    if (nowAtEnd && !atEnd) ++sweeps;
    atEnd = nowAtEnd;
  }
  ASSERT_EQ(f.machine->finishFrames.size(), 1u);
  EXPECT_EQ(sweeps, 10);
  EXPECT_LT(glm::length(f.At() - rest), 1e-4f);
  const double took = engine::Time::GameTimeAsDouble() - start;
  EXPECT_GE(took, 43.0 - 1e-3);
  EXPECT_LE(took, 43.0 + 41 * 16.0 * kAppFrame);  // 41 moves, each at most a frame late
}

// The machine speed reaches the needle; a speed that is not a positive number is refused.
TEST(RoboticArmController, GivesItsSpeedToTheNeedleAndRefusesNonPositiveSpeeds) {
  ArmFixture f(2.0f);
  ASSERT_NE(f.arm->Needle(), nullptr);
  EXPECT_EQ(f.arm->Needle()->Speed(), 2.0f);
  for (float bad : {0.0f, -1.0f, NAN}) {
    engine::LogCapture log;
    f.arm->UpgradeSpeed(bad);
    EXPECT_EQ(f.arm->Speed(), 2.0f);
    EXPECT_EQ(f.arm->Needle()->Speed(), 2.0f);
    EXPECT_TRUE(log.ContainsFragment("is not a positive number"));
  }
}

// A second cloth starts from rest like the first and takes as long.
TEST(RoboticArmController, TheNextClothBeginsFromRestAndTakesAsLong) {
  ArmFixture f(2.0f);
  const glm::vec3 rest = f.At();
  f.arm->StartSewing(f.cloth, 1);
  ASSERT_EQ(f.FramesToFinish(Frames(30.0f)), Frames(21.5f));
  EXPECT_LT(glm::length(f.At() - rest), 1e-4f);
  f.machine->finishFrames.clear();
  f.arm->StartSewing(f.cloth, 1);
  EXPECT_EQ(f.machine->colourCalls, 2);
  EXPECT_EQ(f.FramesToFinish(Frames(30.0f)), Frames(21.5f));
}

}  // namespace
}  // namespace game
