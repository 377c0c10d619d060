#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/SewingArmPrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/NeedleTrigger.h"
#include "game/production/RoboticArmController.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 64.0f;

struct NeedleFixture {
  engine::World world;
  engine::FrameLoop loop{world};
  RoboticArmController* arm = nullptr;
  NeedleTrigger* needle = nullptr;
  ClothController* cloth = nullptr;

  NeedleFixture() {
    engine::LifecycleBatch batch;
    engine::GameObject* machine = engine::GameObject::Create("Machine");
    arm = SewingArmPrefab::Build(&machine->transform())->GetComponent<RoboticArmController>();
    needle = arm->gameObject().GetComponentInChildren<NeedleTrigger>();
    cloth =
        GarmentPrefab::Build(Enums::ClothType::Skirt, Pools::Types::Skirt, &machine->transform())
            ->GetComponent<ClothController>();
  }
  float Tile() const { return cloth->ClothMaterial()->GetFloat("_tile"); }
  void Run(float seconds) {
    loop.RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
  }
};

// While the arm works, "_tile" falls by 2 × s a second from initialTile and stops at endTile:
// the pattern is complete after 36/s s, as the ropes stop feeding.
TEST(NeedleTrigger, ThePatternGrowsAtTwiceTheMachineSpeedDownToTheEndTile) {
  struct Case {
    float speed;
    float after;  // seconds of sewing
    float tile;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 70.0f},  {1.0f, 10.0f, 52.0f}, {1.0f, 35.5f, 1.0f}, {1.0f, 36.0f, 0.0f},
      {1.0f, 40.0f, 0.0f},  {2.0f, 10.0f, 32.0f}, {2.0f, 18.0f, 0.0f}, {0.5f, 10.0f, 62.0f},
      {0.5f, 60.0f, 12.0f}, {4.0f, 8.5f, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "s=" << c.speed << " after " << c.after << " s");
    NeedleFixture f;
    f.arm->UpgradeSpeed(c.speed);
    EXPECT_EQ(f.Tile(), GarmentPrefab::kInitialTile);
    f.arm->StartSewing(f.cloth, 1);
    f.Run(c.after);
    EXPECT_NEAR(f.Tile(), c.tile, 1e-3f);
  }
}

// A paused needle leaves the pattern where it is; resumed, it grows on from there.
TEST(NeedleTrigger, StopsGrowingThePatternWhilePaused) {
  NeedleFixture f;
  f.arm->UpgradeSpeed(1.0f);
  f.arm->StartSewing(f.cloth, 1);
  f.Run(5.0f);
  EXPECT_NEAR(f.Tile(), 62.0f, 1e-3f);
  f.arm->StopSewing();
  f.Run(3.0f);
  EXPECT_NEAR(f.Tile(), 62.0f, 1e-3f);
  f.arm->ContinueSewing(f.cloth);
  f.Run(1.0f);
  EXPECT_NEAR(f.Tile(), 60.0f, 1e-3f);
}

// A cloth finished before its pattern was complete shows it complete as it drops.
TEST(NeedleTrigger, AClothFinishedEarlyShowsItsPatternComplete) {
  NeedleFixture f;
  auto* box = engine::GameObject::Create("Box")->AddComponent<ClothBox>();
  f.arm->UpgradeSpeed(1.0f);
  f.arm->StartSewing(f.cloth, 1);
  f.Run(4.0f);
  ASSERT_GT(f.Tile(), GarmentPrefab::kEndTile);
  f.arm->StopSewing();
  f.cloth->FinishSewing(0.8f, *box);
  EXPECT_EQ(f.Tile(), GarmentPrefab::kEndTile);
}

}  // namespace
}  // namespace game
