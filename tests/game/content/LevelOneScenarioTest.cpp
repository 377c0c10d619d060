// Level 1 as shipped (content/levels/level-1.json), played headless: the avatar walked by the
// joystick into walls and round an obstacle, and out through the exit gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Text.h"
#include "game/boot/LevelLoader.h"
#include "game/content/LevelDefinition.h"
#include "game/level/StageManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/unlocks/UnlockPlace.h"
#include "support/BootedGame.h"

using namespace game;

namespace {

constexpr float kAvatarRadius = 0.4f;

class LevelOneScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Run(10);  // the boot's managers are up
    std::vector<std::string> errors;
    auto read =
        ReadLevelFile(std::string(THREADLINE_SOURCE_DIR) + "/content/levels/level-1.json", errors);
    ASSERT_TRUE(read) << errors[0];
    level = *read;
    {
      engine::LifecycleBatch batch;
      ASSERT_NE(LevelLoader::Build(level), nullptr);
    }
    hud = scene.hud;
    ASSERT_NE(hud, nullptr);
    Hold({0, 0}, 2);  // the level starts: the navmesh bakes, the avatar takes the joystick
    avatar = Player::Instance();
    ASSERT_NE(avatar, nullptr);
    scene.Calls();
  }

  // Frames with a gamepad's left stick held at `deflection`; the HUD's joystick reads it.
  void Hold(glm::vec2 deflection, int frames) {
    for (int i = 0; i < frames; ++i) {
      loop.RunFrame(testsupport::kFrame, [&](engine::InputState& input) {
        input.SetGamepadConnected(true);
        input.SetGamepadLeftStick(deflection);
      });
    }
  }
  glm::vec2 Floor() const {
    const glm::vec3 p = avatar->transform().Position();
    return {p.x, p.z};
  }
  void PutAvatarAt(glm::vec2 at) { avatar->transform().SetPosition({at.x, 0.0f, at.y}); }
  const LevelDefinition::Obstacle& Pillar(glm::vec2 near) const {
    const LevelDefinition::Obstacle* best = nullptr;
    for (const auto& o : level.obstacles)
      if (o.shape == LevelDefinition::Obstacle::Shape::Cylinder &&
          (!best || glm::distance(o.position, near) < glm::distance(best->position, near)))
        best = &o;
    return *best;
  }

  testsupport::BootedGame scene{testsupport::ShippedGameSetup()};
  engine::FrameLoop loop{scene.world};
  LevelDefinition level;
  engine::GameObject* hud = nullptr;
  Player* avatar = nullptr;
};

}  // namespace

TEST_F(LevelOneScenario, TheAvatarStartsWhereTheFileSaysWithANavMeshBakedAroundTheSolids) {
  EXPECT_NEAR(glm::distance(Floor(), level.player.position), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(avatar->PlayerJoystickMovement()->moveSpeed, level.player.moveSpeed);
  StageManager::Instance()->OpenAllStages();  // the gate stands in the last area
  const engine::NavMesh* mesh = scene.world.GetSystem<engine::NavigationSystem>().Mesh();
  ASSERT_NE(mesh, nullptr);
  const auto& pillar = Pillar(level.player.position);
  EXPECT_FALSE(mesh->SamplePosition({pillar.position.x, 0.0f, pillar.position.y}, 0.1f));
  EXPECT_TRUE(mesh->SamplePosition({level.player.position.x, 0.0f, level.player.position.y}, 0.1f));
  // Prefabs' solids are cut out too: the exit gate's posts, the boss's desk.
  engine::GameObject* gate = engine::GameObject::Find("ExitGate");
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(mesh->SamplePosition(gate->transform().Find("PostLeft")->Position(), 0.1f));
  EXPECT_TRUE(mesh->SamplePosition(gate->transform().Position(), 0.1f));  // the way through
  engine::GameObject* office = engine::GameObject::Find("BossOffice");
  ASSERT_NE(office, nullptr);
  EXPECT_FALSE(mesh->SamplePosition(office->transform().Find("Desk")->Position(), 0.1f));
}

TEST_F(LevelOneScenario, WallsStopTheAvatar) {
  struct Case {
    glm::vec2 push;
    float (*coordinate)(glm::vec2);
    float wallFace;  // the inner face of the wall in that direction
  };
  const float halfX = level.floorSize.x * 0.5f, halfZ = level.floorSize.y * 0.5f;
  const float thickness = level.walls[0].thickness;
  const Case cases[] = {
      {{0, -1}, [](glm::vec2 p) { return p.y; }, -halfZ + thickness * 0.5f},
      {{-1, 0}, [](glm::vec2 p) { return p.x; }, -halfX + thickness * 0.5f},
  };
  for (const Case& c : cases) {
    PutAvatarAt(level.player.position);
    Hold({0, 0}, 1);
    Hold(c.push, 5 * 60);  // far longer than the way to the wall
    const float stop = c.coordinate(Floor());
    EXPECT_NEAR(stop, c.wallFace - kAvatarRadius * glm::sign(c.wallFace), 0.05f);
    EXPECT_LT(avatar->PlayerJoystickMovement()->CurrentSpeed(), 0.5f);  // pressing, not moving
  }
}

TEST_F(LevelOneScenario, APillarStopsTheAvatarWhichThenWalksRoundIt) {
  const auto& pillar = Pillar(level.player.position);
  const glm::vec2 below = pillar.position - glm::vec2(0.0f, 2.5f);
  PutAvatarAt(below);
  Hold({0, 0}, 1);
  Hold({0, 1}, 90);
  EXPECT_NEAR(Floor().y, pillar.position.y - pillar.radius - kAvatarRadius, 0.05f);
  EXPECT_NEAR(Floor().x, pillar.position.x, 0.05f);

  Hold({1, 0}, 20);  // step aside
  Hold({0, 1}, 40);  // and on past it
  EXPECT_GT(Floor().y, pillar.position.y + 1.0f);
  EXPECT_GT(Floor().x, pillar.position.x + pillar.radius + kAvatarRadius);
}

TEST_F(LevelOneScenario, WalkingOntoTheExitGateEndsTheLevel) {
  // The gate stands in the last area: the level built up, every stage is open.
  ASSERT_NE(StageManager::Instance(), nullptr);
  StageManager::Instance()->OpenAllStages();
  Hold({0, 0}, 1);
  scene.Calls();
  engine::GameObject* gate = engine::GameObject::Find("ExitGate");
  ASSERT_NE(gate, nullptr);
  // Straight up the middle aisle from the start.
  const float way = gate->transform().Position().z - level.player.position.y;
  Hold({0, 1}, static_cast<int>(way / level.player.moveSpeed * 60.0f) + 30);
  std::vector<std::string> calls = scene.Calls();
  // The rollers of the areas just opened let the avatar move as they start (no lock then).
  std::erase(calls, "CanMove true");
  EXPECT_EQ(calls, (std::vector<std::string>{"CanMove false", "LevelCompleted 0",
                                             "Event stage_completed 0"}));
  // The reward shows on the HUD's counter once the game panel is back after the fade and
  // the figure has rolled there (1 s).
  for (int frame = 0; frame < 600 && GameManager::LevelChangeInProgress(); ++frame) Hold({0, 0}, 1);
  EXPECT_FALSE(GameManager::LevelChangeInProgress());
  Hold({0, 0}, 61);
  auto* money = hud->transform()
                    .Find("GamePanel/SafeArea/MoneyCounter/MoneyText")
                    ->gameObject()
                    .GetComponent<engine::Text>();
  EXPECT_EQ(money->text, std::to_string(scene.saves->state.currentCurrencyAmount));
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 100);
}

// The first machine bought as a player would: standing on its pad with the money at hand.
TEST_F(LevelOneScenario, StandingOnTheFirstMachinesPadBuysIt) {
  UnlockPlace* pad = nullptr;
  for (UnlockPlace* p : engine::FindObjectsOfType<UnlockPlace>())
    if (p->objectName == Enums::ObjectName::SewingMachine1) pad = p;
  ASSERT_NE(pad, nullptr);
  const int price = pad->GetCost();
  ASSERT_GT(price, 0);
  scene.saves->SaveMoney(price + 30);

  const glm::vec3 at = pad->transform().Position();
  PutAvatarAt({at.x, at.z - 2.0f});
  Hold({0.0f, 1.0f}, 24);  // up onto the pad
  Hold({0.0f, 0.0f}, 180);
  EXPECT_EQ(scene.saves->GetUnlockPlaceStatueByUpgradeType(Enums::UnlockType::SewingMachine,
                                                           Enums::ObjectName::SewingMachine1),
            1);
  EXPECT_EQ(scene.saves->state.currentCurrencyAmount, 30);
  EXPECT_TRUE(pad->transform().GetChild(0)->gameObject().ActiveSelf());
  EXPECT_FALSE(pad->transform().GetChild(1)->gameObject().ActiveSelf());
}

// What a pad opens is cut out of the walkable floor once it stands, so customers and paths go
// round a machine bought after the level was baked instead of through its table.
TEST_F(LevelOneScenario, AnUnlockedMachineIsCutOutOfTheWalkableFloor) {
  UnlockPlace* pad = nullptr;
  for (UnlockPlace* p : engine::FindObjectsOfType<UnlockPlace>())
    if (p->objectName == Enums::ObjectName::SewingMachine1) pad = p;
  ASSERT_NE(pad, nullptr);
  const glm::vec3 table = pad->transform().GetChild(0)->Position();
  const auto& navigation = scene.world.GetSystem<engine::NavigationSystem>();
  ASSERT_TRUE(navigation.Mesh()->SamplePosition(table, 0.05f)) << "walkable while still locked";

  pad->ChangeValue(pad->GetCost());
  Hold({0, 0}, 30);  // the scale-in is over
  EXPECT_FALSE(navigation.Mesh()->SamplePosition(table, 0.05f));
}
