// The avatar's rope handling on a small floor: the avatar (its prefab) walked by a gamepad
// stick through the HUD's floating joystick, a roller (its prefab) ahead of it, a machine to
// its right that takes ropes into three places, and a rope boundary to its left. Time runs in
// fixed frames of 1/60 s.
//
//          boundary (-5, 3)     roller (0, 4)      machine (5, 3)
//                               avatar (0, 0), facing the roller
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rope.h"
#include "engine/render/SplineRenderer.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/core/EventBus.h"
#include "game/level/TutorialManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerRopeController.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/prefabs/RopeBoundaryPrefab.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"

namespace {

using namespace game;
using Enums::ObjectName;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWait = 0.5f;  // the avatar's waitTimeToTakeRope here

// A machine that takes ropes into its first free place among `openPlaces` and gives them
// back last in first out, as the real one does.
class TestMachine final : public SewingMachine {
 public:
  std::vector<Rope> places = std::vector<Rope>(3);
  std::vector<bool> active = std::vector<bool>(3, false);
  std::vector<engine::SplineRenderer*> splines = std::vector<engine::SplineRenderer*>(3);
  std::vector<engine::Transform*> yarnPoints;
  int openPlaces = 3;
  int disconnects = 0;

  engine::Transform* ConnectRope(RollerController* roller, bool /*isInitial*/) override {
    if (!roller) return nullptr;
    for (int i = 0; i < openPlaces; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (active[k]) continue;
      active[k] = true;
      places[k].rollerController = roller;
      splines[k] = roller->splineRenderer.Get();
      return yarnPoints[k];
    }
    return nullptr;
  }
  void Disconnect(engine::SplineRenderer* spline) override {
    ++disconnects;
    for (std::size_t k = 0; k < places.size(); ++k)
      if (active[k] && splines[k] == spline) {
        active[k] = false;
        return;
      }
  }
  Rope* GetLastActiveRope() override {
    for (std::size_t k = places.size(); k-- > 0;)
      if (active[k]) return &places[k];
    return nullptr;
  }
  int ActiveCount() const {
    return static_cast<int>(std::count(active.begin(), active.end(), true));
  }
};

class PlayerRopeFloor {
 public:
  PlayerRopeFloor() {
    engine::Services::Current().Install({.keyValueStore = store, .haptics = haptics});
    input().SetScreenSize({1000, 1000});
    input().SetGamepadConnected(true);
    engine::LifecycleBatch batch;
    auto* managers = engine::GameObject::Create("Managers");
    saves = managers->AddComponent<SaveManager>();
    saves->writeMode = SaveWriter::Mode::Synchronous;
    BalanceValues balance;
    balance.levelRopeCostsEntriesHolder.ropeCostsEntries = {{1, {25, 75}, {50, 100}, {2, 4}}};
    managers->AddComponent<GameDataManager>(balance)->useRemoteConfigs = false;
    engine::GameObject::Create("Joystick")->AddComponent<engine::FloatingJoystick>();

    level = engine::GameObject::Create("Level");
    level->AddComponent<LevelUpgradesController>()->level = 1;
    LevelDefinition::PlayerStart start;
    start.moveSpeed = 8.0f;  // the upgraded avatar's top speed: the rope's hardest case
    avatar = PlayerPrefab::Build(start, &level->transform());
    ropes = avatar->GetComponent<PlayerRopeController>();
    ropes->waitTimeToTakeRope = kWait;
    ropes->maxDisToCarryRope = 12.0f;

    auto* machineObject = engine::GameObject::Create("SewingMachine1", &level->transform());
    machineObject->transform().SetPosition({5.0f, 0.0f, 3.0f});
    machineObject->SetTag("Sewing");
    parts::TriggerBox(*machineObject, {3.2f, 2.4f}, 1.0f);
    machine = machineObject->AddComponent<TestMachine>();
    machine->objectName = ObjectName::SewingMachine1;
    for (int i = 0; i < 3; ++i) {
      auto* point = engine::GameObject::Create("YarnPoint", &machineObject->transform());
      point->transform().SetLocalPosition({-0.4f + 0.4f * static_cast<float>(i), 1.1f, 0.0f});
      machine->yarnPoints.push_back(&point->transform());
    }

    RopeBoundaryPrefab::Config boundary;
    boundary.size = {1.0f, 6.0f};
    RopeBoundaryPrefab::Build(boundary, {"RopeBoundary", {-5.0f, 3.0f}}, &level->transform());
  }

  engine::InputState& input() { return engine::InputState::Current(); }

  // Builds a roller (its prefab) and lets its start-up run out, the avatar standing still.
  RollerController* AddRoller(ObjectName name, glm::vec2 at) {
    RollerPrefab::Config config;
    config.objectName = name;
    config.roller.ropeColorType = Pools::RopeColorType::Blue;
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = RollerPrefab::Build(config, {"Roller", at}, &level->transform());
    }
    RunFor(1.5f);
    return root->GetComponent<RollerController>();
  }
  void Start(bool tutorialPassed = true) {
    saves->state.isTutorialPassed = tutorialPassed;
    roller = AddRoller(ObjectName::Roller1, {0.0f, 4.0f});
  }

  void RunFor(float seconds) {
    loop.RunFrames(static_cast<int>(std::ceil(seconds / kFrame)), kFrame);
  }
  // Holds the stick for `seconds`, calling `each` after every frame.
  void Walk(glm::vec2 stick, float seconds, const std::function<void()>& each = {}) {
    input().SetGamepadLeftStick(stick);
    for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame)); i < n; ++i) {
      loop.RunFrame(kFrame);
      if (each) each();
    }
  }
  void Stop() { Walk({0.0f, 0.0f}, kFrame); }
  // Holds the stick until `done` holds (or `seconds` ran out), then lets go.
  void WalkUntil(glm::vec2 stick, const std::function<bool()>& done, float seconds) {
    input().SetGamepadLeftStick(stick);
    for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame)); i < n && !done(); ++i)
      loop.RunFrame(kFrame);
    Stop();
  }
  bool Waiting() const { return ropes->IsWaitingToTakeRope(); }

  // Up to the roller ahead, stopping as soon as a take wait begins (or against its stand).
  void WalkIntoRoller() {
    WalkUntil(
        {0.0f, 1.0f}, [this] { return Waiting(); }, 0.5f);
  }
  // The whole pick-up: into the roller and wait.
  void TakeRope() {
    WalkIntoRoller();
    RunFor(kWait + 0.1f);
    ASSERT_EQ(ropes->CarriedRoller(), roller);
  }
  // From the roller to the machine on the right, into its trigger.
  void WalkIntoMachine() {
    WalkUntil(
        {1.0f, 0.0f}, [this] { return !ropes->CarriedRoller() || Waiting(); }, 0.6f);
  }

  glm::vec3 Position() const { return avatar->transform().Position(); }
  float Ring() const { return ropes->timer->fillAmount; }
  int Felt(engine::HapticKind kind) const {
    return static_cast<int>(std::count(haptics->Played().begin(), haptics->Played().end(), kind));
  }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
  SaveManager* saves = nullptr;
  engine::GameObject* level = nullptr;
  engine::GameObject* avatar = nullptr;
  PlayerRopeController* ropes = nullptr;
  TestMachine* machine = nullptr;
  RollerController* roller = nullptr;
};

class PlayerRopeTest : public ::testing::Test, public PlayerRopeFloor {};

// One way a carried rope may go home, after the tutorial or during it.
struct SnapBack {
  const char* name;
  void (*act)(PlayerRopeFloor&);
  bool tutorialPassed;
};

void PrintTo(const SnapBack& snapBack, std::ostream* out) {
  *out << snapBack.name;
}

class PlayerRopeSnapBackTest : public ::testing::TestWithParam<SnapBack>, public PlayerRopeFloor {};

void BackIntoItsRoller(PlayerRopeFloor& t) {
  t.Walk({0.0f, -1.0f}, 0.4f);
  t.WalkIntoRoller();
}
void ThroughARopeBoundary(PlayerRopeFloor& t) {
  t.Walk({-1.0f, 0.0f}, 0.8f);
}
void TooFarFromItsRoller(PlayerRopeFloor& t) {
  t.ropes->maxDisToCarryRope = 3.0f;
  t.Walk({0.0f, -1.0f}, 0.3f);
}

}  // namespace

TEST_F(PlayerRopeTest, TheAvatarWaitsAtTheRollerCarriesItsRopeAndPlugsItIntoAMachine) {
  Start();
  ASSERT_EQ(Player::Instance()->PlayerRopeController(), ropes);
  EXPECT_EQ(Ring(), 0.0f);

  WalkIntoRoller();
  EXPECT_TRUE(ropes->IsWaitingToTakeRope());
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  RunFor(kWait / 2);
  EXPECT_GT(Ring(), 0.2f);  // filling
  EXPECT_LT(Ring(), 1.0f);
  EXPECT_TRUE(roller->CanTakeRope());

  RunFor(kWait / 2 + 0.05f);
  EXPECT_EQ(ropes->CarriedRoller(), roller);
  EXPECT_FALSE(ropes->IsWaitingToTakeRope());
  EXPECT_EQ(Ring(), 0.0f);
  EXPECT_EQ(roller->Target(), &avatar->transform());
  EXPECT_TRUE(roller->isConnect);
  EXPECT_EQ(Felt(engine::HapticKind::HeavyImpact), 1);  // a medium impact, played firmer

  WalkIntoMachine();
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  EXPECT_EQ(machine->ActiveCount(), 1);
  EXPECT_EQ(machine->places[0].rollerController.Get(), roller);
  EXPECT_EQ(roller->Target(), machine->yarnPoints[0]);
  EXPECT_EQ(Felt(engine::HapticKind::HeavyImpact), 2);
  RunFor(0.1f);
  const engine::Rope& rope = *roller->rope.Get();
  EXPECT_NEAR(glm::distance(rope.Positions().back(), machine->yarnPoints[0]->Position()), 0.0f,
              1e-3f);
}

TEST_F(PlayerRopeTest, SteppingOutBeforeTheWaitEndsLeavesTheRingEmptyAndTheRopeAtTheRoller) {
  Start();
  WalkIntoRoller();
  RunFor(kWait * 0.6f);
  EXPECT_GT(Ring(), 0.0f);
  Walk({0.0f, -1.0f}, 0.4f);
  Stop();
  EXPECT_FALSE(ropes->IsWaitingToTakeRope());
  EXPECT_EQ(Ring(), 0.0f);
  RunFor(kWait * 2);  // the stopped wait never ends in a take
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  EXPECT_TRUE(roller->CanTakeRope());
  EXPECT_EQ(Ring(), 0.0f);

  WalkIntoRoller();  // a new visit waits afresh
  RunFor(kWait + 0.1f);
  EXPECT_EQ(ropes->CarriedRoller(), roller);
}

// A popup coming up while the avatar stands waiting (the object's own offer, walked into) ends
// the wait: the avatar stood still for the popup, not for the rope, even when it closed again
// before the wait would have run out. At the roller and at the machine alike.
TEST_F(PlayerRopeTest, APopupDuringTheWaitTakesNoRope) {
  Start();
  const auto popupFor = [](float seconds) {
    return [seconds, shown = 0.0f]() mutable {
      shown += kFrame;
      Player::Instance()->isPopUpOn = shown <= seconds;
    };
  };
  WalkIntoRoller();
  Walk({0.0f, 0.0f}, kWait + 0.2f, popupFor(kWait * 0.3f));
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  EXPECT_EQ(Ring(), 0.0f);
  EXPECT_TRUE(roller->CanTakeRope());

  Walk({0.0f, -1.0f}, 0.4f);  // out, and in afresh: now it comes
  Stop();
  TakeRope();
  WalkIntoMachine();
  ASSERT_EQ(machine->ActiveCount(), 1);
  Walk({1.0f, 0.0f}, 0.6f);  // out through the far side, and back in with empty hands
  Stop();
  WalkUntil(
      {-1.0f, 0.0f}, [this] { return Waiting(); }, 0.5f);
  ASSERT_TRUE(ropes->IsWaitingToTakeRope());
  Walk({0.0f, 0.0f}, kWait + 0.2f, popupFor(kWait * 0.3f));
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  EXPECT_EQ(machine->ActiveCount(), 1);
}

TEST_F(PlayerRopeTest, AnAvatarSwitchedOffMidWaitWaitsAfreshOnItsNextVisit) {
  Start();
  WalkIntoRoller();
  RunFor(kWait / 2);
  avatar->SetActive(false);  // its routines end with it
  RunFor(kWait);
  avatar->SetActive(true);
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(Ring(), 0.0f);
  Walk({0.0f, -1.0f}, 0.4f);
  TakeRope();
}

TEST_F(PlayerRopeTest, AnEmptyRollerGivesNothing) {
  saves->ObjectTypeSplineCostByObjectType(ObjectName::Roller1, 0.0f, 50);
  Start();
  WalkIntoRoller();
  EXPECT_FALSE(ropes->IsWaitingToTakeRope());
  RunFor(kWait * 3);
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  EXPECT_EQ(Ring(), 0.0f);
}

// A rope its roller took back (its spool ran out) is no longer in the avatar's hands: the next
// machine gets nothing plugged in.
TEST_F(PlayerRopeTest, ARopeItsRollerTookBackLeavesTheAvatarEmptyHanded) {
  Start();
  TakeRope();
  roller->AttachRopeToNull();
  RunFor(kFrame);
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  WalkIntoMachine();
  EXPECT_EQ(machine->ActiveCount(), 0);
  EXPECT_EQ(roller->Target(), &roller->transform());
}

TEST_F(PlayerRopeTest, AFullMachineLeavesTheRopeCarried) {
  machine->openPlaces = 0;
  Start();
  TakeRope();
  WalkIntoMachine();
  EXPECT_EQ(ropes->CarriedRoller(), roller);
  EXPECT_EQ(roller->Target(), &avatar->transform());
  EXPECT_EQ(machine->ActiveCount(), 0);
}

TEST_F(PlayerRopeTest, RopesComeOffAMachineLastInFirstOutOnePerWait) {
  Start();
  RollerController* second = AddRoller(ObjectName::Roller2, {-2.5f, 8.0f});
  second->AttachRopeToSewing(machine->ConnectRope(second, true), machine);  // a restored link
  TakeRope();
  WalkIntoMachine();
  ASSERT_EQ(machine->ActiveCount(), 2);  // Roller2 in place 0, Roller1 in place 1
  EXPECT_FALSE(Waiting());

  // Carrying a rope in never takes one off; with empty hands, stepping out and in again does.
  Walk({1.0f, 0.0f}, 0.6f);  // out through the far side
  Stop();
  EXPECT_EQ(machine->ActiveCount(), 2);
  WalkUntil(
      {-1.0f, 0.0f}, [this] { return Waiting(); }, 0.5f);
  EXPECT_TRUE(ropes->IsWaitingToTakeRope());
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  RunFor(kWait + 0.1f);
  EXPECT_EQ(ropes->CarriedRoller(), roller);  // the last one plugged in
  EXPECT_EQ(roller->Target(), &avatar->transform());
  EXPECT_EQ(machine->places[1].rollerController.Get(), nullptr);  // the place forgets it
  EXPECT_EQ(machine->disconnects, 1);
  EXPECT_EQ(machine->ActiveCount(), 1);
  EXPECT_EQ(second->Target(), machine->yarnPoints[0]);
  RunFor(kWait * 2);  // one per wait: standing on takes no more while carrying
  EXPECT_EQ(machine->ActiveCount(), 1);
}

TEST_P(PlayerRopeSnapBackTest, ACarriedRopeSnapsBackToItsRollerOnlyAfterTheTutorial) {
  const SnapBack& c = GetParam();
  Start(c.tutorialPassed);
  TakeRope();
  c.act(*this);
  Stop();
  if (c.tutorialPassed) {
    EXPECT_EQ(ropes->CarriedRoller(), nullptr);
    EXPECT_EQ(roller->Target(), &roller->transform());
    EXPECT_TRUE(roller->CanTakeRope());
  } else {
    EXPECT_EQ(ropes->CarriedRoller(), roller);
    EXPECT_EQ(roller->Target(), &avatar->transform());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PlayerRopeSnapBackTest,
    ::testing::Values(SnapBack{"BackIntoItsRoller", BackIntoItsRoller, true},
                      SnapBack{"ThroughARopeBoundary", ThroughARopeBoundary, true},
                      SnapBack{"TooFarFromItsRoller", TooFarFromItsRoller, true},
                      SnapBack{"BackIntoItsRollerDuringTheTutorial", BackIntoItsRoller, false},
                      SnapBack{"ThroughARopeBoundaryDuringTheTutorial", ThroughARopeBoundary,
                               false},
                      SnapBack{"TooFarFromItsRollerDuringTheTutorial", TooFarFromItsRoller, false}),
    [](const ::testing::TestParamInfo<SnapBack>& info) { return std::string(info.param.name); });

TEST_F(PlayerRopeTest, TheTutorialGatesTakingFromRollersAndForbidsTakingOffMachines) {
  auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialManager>();
  for (int i = 0; i < 5; ++i)  // the first level's five steps; the tutorial runs to the last
    tutorial->tutorialList.emplace_back(engine::GameObject::Create("Step" + std::to_string(i)));
  Start(false);
  WalkIntoRoller();  // step 0: not yet
  RunFor(kWait * 2);
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  EXPECT_FALSE(ropes->IsWaitingToTakeRope());

  tutorial->NextTutorial();
  Walk({0.0f, -1.0f}, 0.4f);
  TakeRope();
  EXPECT_EQ(tutorial->Index(), 2);  // taking the rope advanced it
  WalkIntoMachine();
  EXPECT_EQ(machine->ActiveCount(), 1);
  EXPECT_EQ(tutorial->Index(), 3);  // so did plugging it in

  Walk({1.0f, 0.0f}, 0.6f);
  Walk({-1.0f, 0.0f}, 0.3f);  // back in
  Stop();
  ASSERT_LT(Position().x, 6.6f);
  RunFor(kWait * 2);
  EXPECT_FALSE(ropes->IsWaitingToTakeRope());
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  EXPECT_EQ(machine->ActiveCount(), 1);
}

TEST_F(PlayerRopeTest, TheBossTakesTheRopeBackAndLocksRopeHandlingUntilHeLetsGo) {
  Start();
  TakeRope();
  EventManager::Get<BossArrived>().Execute(false);
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);
  EXPECT_EQ(roller->Target(), &roller->transform());
  EXPECT_FALSE(ropes->CanTakeRopes());

  // Standing in the roller anew (its collider off and on, as a refill does) takes nothing.
  roller->gameObject().GetComponent<engine::Collider>()->SetEnabled(false);
  RunFor(0.1f);
  roller->gameObject().GetComponent<engine::Collider>()->SetEnabled(true);
  RunFor(kWait * 2);
  EXPECT_EQ(ropes->CarriedRoller(), nullptr);

  EventManager::Get<BossArrived>().Execute(true);
  Walk({0.0f, -1.0f}, 0.4f);
  TakeRope();
}

TEST_F(PlayerRopeTest, WalkingIntoARollerOpensItsOfferUnlessAPopUpIsOpen) {
  Start();
  for (const bool popUpOn : {true, false}) {
    SCOPED_TRACE(popUpOn ? "pop-up open" : "no pop-up");
    Player::Instance()->isPopUpOn = popUpOn;
    roller->offerPopUp->SetActive(true);  // an offer waits on the roller
    WalkIntoRoller();
    // Showing the offer takes its marker down.
    EXPECT_EQ(roller->offerPopUp->ActiveSelf(), popUpOn);
    Walk({0.0f, -1.0f}, 0.4f);
  }
}

// The carried rope stays in one piece and on both pins while the avatar runs at full speed,
// turning sharply, at normal game speed and sixteen times faster.
TEST_F(PlayerRopeTest, TheCarriedRopeStaysFiniteAndPinnedWhileRunningAtFullSpeed) {
  ropes->maxDisToCarryRope = 1000.0f;
  Start();
  TakeRope();
  const engine::Rope& rope = *roller->rope.Get();
  // A loop that keeps clear of the machine and the boundary: 2 m per leg.
  const glm::vec2 turns[] = {{0, -1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {1, -1}};
  for (const float timeScale : {1.0f, 16.0f}) {
    SCOPED_TRACE(timeScale);
    engine::Time::SetTimeScale(timeScale);
    float farthest = 0.0f;
    for (const glm::vec2 stick : turns) {
      Walk(stick, 0.25f / timeScale, [&] {
        farthest = std::max(farthest, glm::distance(Position(), roller->transform().Position()));
        for (const glm::vec3& p : rope.Positions())
          ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        ASSERT_NEAR(glm::distance(rope.Positions().back(), Position()), 0.0f, 1e-3f);
        ASSERT_NEAR(glm::distance(rope.Positions().front(), roller->ropeStartPoint->Position()),
                    0.0f, 1e-3f);
      });
    }
    EXPECT_GT(farthest, 4.5f);  // it did run the loop
  }
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(ropes->CarriedRoller(), roller);
}
