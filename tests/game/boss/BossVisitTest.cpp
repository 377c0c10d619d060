// The boss's visit: the walk up after the approach delay, the call, the tour with the avatar
// following on its own, the order in the office; the wait while a popup holds the avatar;
// once per saved game, through level changes and new boots.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/boss/BossCamePanel.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerNavMeshMover.h"
#include "game/prefabs/PanelsPrefab.h"
#include "tests/game/boss/BossFixture.h"

namespace game {
namespace {

using bosstest::Statue;

class BossVisitTest : public bosstest::BossFloor {
 protected:
  int Said(const engine::LogCapture& log, const char* words) {
    int n = 0;
    for (const std::string& line : log.Texts())
      if (line == std::string("Boss: \"") + words + "\"") ++n;
    return n;
  }
  float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }
};

TEST_F(BossVisitTest, TheFirstVisitCallsTheAvatarLeadsItToTheOfficeAndGivesTheOrder) {
  engine::LogCapture log;
  BuildLevel();
  auto* joystick = avatar->PlayerJoystickMovement();
  Run(approach * 0.9f);
  EXPECT_EQ(boss->statue, Statue::Idle) << "the boss waits out the approach delay";
  ASSERT_TRUE(
      RunUntil([&] { return std::string(boss->Saying()) == BossNavmesh::comeToMyRoom; }, 15.0f));
  EXPECT_TRUE(avatar->isPopUpOn);
  EXPECT_FALSE(joystick->canMove()) << "the boss's arrival holds the avatar";
  const glm::vec3 calledAt = avatar->transform().Position();
  ASSERT_TRUE(RunUntil([&] { return boss->statue == Statue::MoveToOffice; }, 3.5f));
  EXPECT_TRUE(avatar->gameObject().GetComponent<PlayerNavMeshMover>()->IsFollowing());
  EXPECT_STREQ(boss->Saying(), "");
  ASSERT_TRUE(RunUntil([&] { return boss->statue == Statue::Stay; }, 20.0f));
  EXPECT_TRUE(saves->state.isBossVisitedPlayer);
  EXPECT_STREQ(boss->Saying(), BossNavmesh::officeGatherMaterial);
  // The avatar walked behind the boss on its own, to the office.
  const glm::vec3 office = boss->officePoint->Position();
  EXPECT_LT(FlatDistance(avatar->transform().Position(), office),
            FlatDistance(calledAt, office) - 8.0f);
  EXPECT_FALSE(joystick->canMove()) << "held until two seconds after the order";
  Run(2.1f);
  EXPECT_TRUE(joystick->canMove());
  EXPECT_FALSE(avatar->isPopUpOn);
  Run(8.5f);
  EXPECT_STREQ(boss->Saying(), "") << "the order's bubble goes after ten seconds";
  EXPECT_EQ(Said(log, BossNavmesh::comeToMyRoom), 1);
}

// A popup open when the boss reaches the avatar: he stands for six seconds of real time,
// whatever the game speed, and walks up again.
TEST_F(BossVisitTest, APopupMakesTheBossWaitSixRealSecondsAndWalkUpAgain) {
  for (const float timeScale : {1.0f, 4.0f}) {
    SCOPED_TRACE(timeScale);
    BuildLevel();
    avatar->isPopUpOn = true;
    ASSERT_TRUE(RunUntil([&] { return boss->statue == Statue::MoveToPlayer; }, 5.0f));
    ASSERT_TRUE(RunUntil([&] { return boss->statue == Statue::Idle; }, 15.0f));
    engine::Time::SetTimeScale(timeScale);
    int frames = 0;
    while (boss->statue == Statue::Idle && frames < 1000) {
      Frames(1);
      ++frames;
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(frames, 360, 1);
    EXPECT_EQ(boss->statue, Statue::MoveToPlayer);
    EXPECT_STREQ(boss->Saying(), "") << "no call while the popup is open";
    avatar->isPopUpOn = false;
    EXPECT_TRUE(
        RunUntil([&] { return std::string(boss->Saying()) == BossNavmesh::comeToMyRoom; }, 2.0f));
    DestroyLevel();
  }
}

// Once the visit is done, neither the next level nor a new boot calls the avatar again; a
// boss configured to walk up goes to his office and repeats the order instead.
TEST_F(BossVisitTest, TheVisitHappensOncePerSavedGameAcrossLevelsAndBoots) {
  struct Case {
    const char* name;
    Statue configured;
    int orders;  // "Collect Materials …" heard on a later floor
  };
  for (const Case c :
       {Case{"standing", Statue::Idle, 0}, Case{"walking up", Statue::MoveToPlayer, 1}}) {
    SCOPED_TRACE(c.name);
    store = std::make_shared<engine::MemoryKeyValueStore>();
    startState = Statue::Idle;
    Boot();
    BuildLevel();
    ASSERT_TRUE(RunUntil([&] { return saves->state.isBossVisitedPlayer; }, 30.0f));
    Run(3.0f);
    startState = c.configured;
    for (const char* floor : {"next level", "new boot"}) {
      SCOPED_TRACE(floor);
      engine::LogCapture log;
      if (std::string(floor) == "next level")
        NextLevel();
      else
        Reboot();
      Run(approach + 20.0f);
      EXPECT_EQ(Said(log, BossNavmesh::comeToMyRoom), 0);
      EXPECT_EQ(Said(log, BossNavmesh::officeGatherMaterial), c.orders);
      EXPECT_TRUE(avatar->PlayerJoystickMovement()->canMove());
      EXPECT_FALSE(avatar->isPopUpOn);
    }
    DestroyLevel();
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The call's panel: its yes button, while the panel is up, sends the avatar after the boss and
// brings the game panel back.
TEST_F(BossVisitTest, TheBossCamePanelsYesSendsTheAvatarAfterTheBossAndShowsTheGame) {
  BuildLevel();
  engine::GameObject* built = nullptr;
  {
    engine::LifecycleBatch batch;
    built = &PanelsPrefab::Build()->gameObject();
  }
  Frames(1);
  // The fixture's panel manager stays the one (the second removes itself); the panel is built.
  auto* panel = built->GetComponentInChildren<BossCamePanel>(true);
  ASSERT_NE(panel, nullptr);
  engine::Button* yes = panel->yesButton.Get();
  auto* mover = avatar->gameObject().GetComponent<PlayerNavMeshMover>();
  yes->onClick.Invoke();
  EXPECT_FALSE(mover->IsFollowing()) << "a hidden panel's button does nothing";
  panel->gameObject().SetActive(true);
  yes->onClick.Invoke();
  EXPECT_TRUE(mover->IsFollowing());
  EXPECT_EQ(UIManager::Instance()->TopPanelType(), Panel::Type::Game);
}

}  // namespace
}  // namespace game
