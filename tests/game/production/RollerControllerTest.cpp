// The roller on a small floor of its own: a level root with its upgrade level, the save,
// balance and upgrade managers, an avatar, the rope offer clock, the rope panels and a machine
// that takes ropes. Time runs in fixed frames of 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rope.h"
#include "engine/render/RopeRenderer.h"
#include "engine/render/SplineRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/balance/Upgrade.h"
#include "game/offers/RopeOfferValueIncrease.h"
#include "game/offers/RopeOfferValueInfinite.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachineManager.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace {

using namespace game;
using Enums::ObjectName;
using Offer = RollerController::RopeOfferType;

// One sixtieth has no exact binary form, so times summed from frames drift by a hair. The waits in
// these tests therefore often add two frames on top of the time they are about, and the tests that
// need an exact count use RunFrames.
constexpr float kFrame = 1.0f / 60.0f;
// Roller2's entries in the level's tables.
constexpr int kRevenue = 4;
// A round hundred makes payments read as percentages of the spool: 10 paid fills a tenth of it, 30
// leaves 70 to pay.
constexpr int kRefillCost = 100;

// A machine that takes every rope into its first free place (of three) and notes the calls.
class TestMachine final : public SewingMachine {
 public:
  std::vector<SewingMachine::Rope> places = std::vector<SewingMachine::Rope>(3);
  // Stays untouched by a refused rope, so an empty list means that no link was made, and {true}
  // that exactly one was, as part of a restore.
  std::vector<bool> connects;  // isInitial of each accepted rope
  int disconnects = 0;
  bool refuse = false;

  engine::Transform* YarnPoint() { return &transform(); }
  // An accepted rope is written over whatever places[0] held, and null is the answer for a
  // refusal. A null roller is refused as well, before anything is recorded.
  engine::Transform* ConnectRope(RollerController* roller, bool isInitial) override {
    if (refuse || !roller) return nullptr;
    connects.push_back(isInitial);
    places[0].rollerController = roller;
    return YarnPoint();
  }
  // Only counts the call: the places keep their roller, so a test that looks at a place afterwards
  // sees what the roller did to it, not what the machine did.
  void Disconnect(engine::SplineRenderer*) override { ++disconnects; }
};

class RollerTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The in-memory store and the scripted ad network go in before the first component is created,
    // so that the managers below find these when they look for their services.
    engine::Services::Current().Install({.keyValueStore = store, .adMediation = adNetwork});
    // Held until SetUp returns, so managers, panels, avatar and machine are all created and wired
    // inside one batch.
    engine::LifecycleBatch batch;
    auto* managers = engine::GameObject::Create("Managers");
    auto* upgrades = managers->AddComponent<GameUpgradesManager>();
    // The same three Upgrade objects stay reachable through the fixture's members, which is how
    // SetLevel can name an upgrade by its object instead of its type.
    upgrades->levelsAndUpgrades = {{1, {capacity, infinite, offer}}};
    upgrades->SetLevelUpgrades(1);
    saves = managers->AddComponent<SaveManager>();
    // A write is finished when the saving call returns, so no test has to wait for a writer.
    saves->writeMode = SaveWriter::Mode::Synchronous;
    BalanceValues balance;
    // On for the whole fixture. The tests that need it off copy the current values, change this
    // one and hand the full set back through Configure.
    balance.saveRopeStatue = true;
    // Roller2 reads the middle entry of the second and third lists: a refill costs 100 and a rope
    // is worth 4. The neighbours differ from these, so a roller that took the wrong index would
    // fail the start-up test.
    balance.levelRopeCostsEntriesHolder.ropeCostsEntries = {
        {1, {25, 75, 150}, {5, kRefillCost, 15}, {2, kRevenue, 6}}};
    // One more than a single Build supplies: a roller counts as one unlocked rope, so the first
    // value boost needs a second one.
    balance.yarnPowerUpData.unlockAmountNeedForOffer = 2;
    balance.yarnPowerUpData.powerUpDuration = 5.0f;
    data = managers->AddComponent<GameDataManager>(balance);
    // Keeps the balance at the values given here, on which the numbers in the tests depend.
    data->useRemoteConfigs = false;
    machines = managers->AddComponent<SewingMachineManager>();
    ads = managers->AddComponent<TundrelAdvertisementManager>();
    increase = managers->AddComponent<RopeOfferValueIncrease>();
    managers->AddComponent<RopeOfferValueInfinite>();

    // Each panel has a type of its own, which lets a test tell from TopPanelType alone which offer
    // was opened.
    ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    ui->InfiniteRopePanel = Panel(Panel::Type::InfiniteRope);
    ui->OfferRopePanel = Panel(Panel::Type::OfferRope);
    ui->UpgradeRopePanel = Panel(Panel::Type::UpgradeRope);
    // The game panel is the full panel the offers go back to.
    auto* game = engine::GameObject::Create("GamePanel")->AddComponent<game::GamePanel>();
    game->panelType = Panel::Type::Game;
    ui->gamePanel = game;
    // Puts the game panel at the bottom, so "nothing was offered" shows as TopPanelType still
    // being Game, and ReturnToPreviousPanel has something to go back to.
    ui->ShowPanel(Panel::Type::Game);

    level = engine::GameObject::Create("Level");
    level->AddComponent<LevelUpgradesController>()->level = 1;
    auto* avatarObject = engine::GameObject::Create("Avatar");
    // Well away from the machine at (-3, 0.9, 2), so a rope pinned to the wrong one of the two
    // cannot pass a comparison of positions.
    avatarObject->transform().SetPosition({4.0f, 0.0f, 0.0f});
    movement = avatarObject->AddComponent<PlayerJoystickMovement>();
    avatar = avatarObject->AddComponent<Player>();

    auto* machineObject = engine::GameObject::Create("SewingMachine3", &level->transform());
    machineObject->transform().SetPosition({-3.0f, 0.9f, 2.0f});
    machine = machineObject->AddComponent<TestMachine>();
    // A saved link holds only an object name. The machine needs this name and its entry in the
    // active list below for a restore to find it; SewingMachine7, which is not listed, serves as
    // the missing one.
    machine->objectName = ObjectName::SewingMachine3;
    machines->activeSewingMachineList.emplace_back(machine);
  }

  // The function has the same name as the class Panel. C++ looks up a name in front of :: among
  // types and namespaces only, so Panel::Type still reaches the class from inside the fixture.
  PanelUpgrade* Panel(Panel::Type type) {
    auto* object =
        engine::GameObject::Create(std::string("Panel") + std::to_string(static_cast<int>(type)));
    object->AddComponent<UpgradesContainer>();
    auto* panel = object->AddComponent<PanelUpgrade>();
    panel->panelType = type;
    // Starts hidden; showing it is left to the UI manager when an offer opens.
    object->SetActive(false);
    return panel;
  }

  static std::shared_ptr<Upgrade> MakeUpgrade(UpgradeType type) {
    auto upgrade = std::make_shared<Upgrade>();
    upgrade->upgradeType = type;
    // Index and value are equal, so level 2 also has the value 2 and the expected numbers can be
    // worked out from the level directly.
    upgrade->upgradeValues = {0, 1, 2};
    return upgrade;
  }

  // Builds Roller2 and runs its start-up routine to the end.
  RollerController* Build(bool isFree = false) {
    // Anything the roller should find at start-up, such as saved clips, links and levels, must be
    // in place before this call. A second call makes another roller in the same world and points
    // `roller` at the new one; the old one stays until the test switches it off.
    RollerPrefab::Config config;
    config.objectName = ObjectName::Roller2;
    config.roller.ropeColorType = Pools::RopeColorType::Blue;
    config.roller.isFree = isFree;
    Placed placed;
    placed.name = "Roller2";
    engine::GameObject* root = nullptr;
    {
      // The inner scope closes the batch before the roller is fetched and the first frames run.
      engine::LifecycleBatch batch;
      root = RollerPrefab::Build(config, placed, &level->transform());
    }
    roller = root->GetComponent<RollerController>();
    Run(0.1f + 2 * kFrame);  // up to the restored link
    return roller;
  }
  // Build stops once a saved link would be restored, while the wound yarn of a paid roller is
  // still being oriented. This runs the rest, for tests where leftover start-up work would disturb
  // what they measure.
  void FinishStartUp() { Run(1.1f); }

  void Run(float seconds) {
    // These tests step the world alone; the ad network (whose init answer the manager
    // waits for) is ticked here as the frame loop would.
    adNetwork->Tick(seconds);
    loop.RunFrames(static_cast<int>(std::ceil(seconds / kFrame)), kFrame);
  }
  void RunFrames(int frames) { loop.RunFrames(frames, kFrame); }

  engine::Rope& RopeOf() { return *roller->rope.Get(); }
  bool RopeShown() { return RopeOf().gameObject().GetComponent<engine::RopeRenderer>()->Enabled(); }
  engine::Transform& StartPoint() { return *roller->ropeStartPoint.Get(); }
  bool SignShown() const { return roller->refillUI->ActiveSelf(); }
  std::string SignText() const { return roller->refillCostTxt->text; }
  bool MarkerShown() const { return roller->node->ActiveSelf(); }
  // Null means that nothing was saved for Roller2, which differs from an entry holding zeros. The
  // pointer reaches into the live save state, so fetch it again after a change to the save, above
  // all after inLevelSaves is replaced.
  const ObjectTypeSplineFillEntry* FillEntry() const {
    for (const auto& e : saves->state.inLevelSaves.objectTypeSplineFillEntry)
      if (e.object == ObjectName::Roller2) return &e;
    return nullptr;
  }
  // Null until a link has been saved once. Letting go of a machine keeps the entry and only clears
  // its flag. As with FillEntry, do not hold the pointer across changes to the save.
  const ObjectTypeRopeStatueEntry* LinkEntry() const {
    for (const auto& e : saves->state.inLevelSaves.objectTypeRopeStatueEntry)
      if (e.object == ObjectName::Roller2) return &e;
    return nullptr;
  }
  // Changes the save alone. A roller takes the new level over when it is built, or when
  // CheckUpgrades is called on one that already exists.
  void SetLevel(const std::shared_ptr<Upgrade>& upgrade, int levelReached) {
    saves->IncreaseUpgradeLevelByUpgradeType(upgrade->upgradeType, ObjectName::Roller2,
                                             levelReached);
  }

  // One cloth's consumption on place 0, as the machine asks for it, played to its end.
  void SewOneCloth(int ropeCount = 1, float time = 0.5f) {
    roller->SplineReducer(machine, machine->places[0], ropeCount, time);
    // The two extra frames let the consumption reach its end and its closing steps run before the
    // test looks.
    Run(time + 2 * kFrame);
  }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::shared_ptr<Upgrade> capacity = MakeUpgrade(UpgradeType::RollerCapacity);
  std::shared_ptr<Upgrade> infinite = MakeUpgrade(UpgradeType::RopeOfferInfinite);
  std::shared_ptr<Upgrade> offer = MakeUpgrade(UpgradeType::RopeOffer);
  SaveManager* saves = nullptr;
  GameDataManager* data = nullptr;
  SewingMachineManager* machines = nullptr;
  TundrelAdvertisementManager* ads = nullptr;
  std::shared_ptr<engine::ScriptedAdMediation> adNetwork =
      std::make_shared<engine::ScriptedAdMediation>();
  RopeOfferValueIncrease* increase = nullptr;
  UIManager* ui = nullptr;
  engine::GameObject* level = nullptr;
  Player* avatar = nullptr;
  PlayerJoystickMovement* movement = nullptr;
  TestMachine* machine = nullptr;
  RollerController* roller = nullptr;
};

// ---- Start-up ------------------------------------------------------------------------------

TEST_F(RollerTest, AFreshRollerStartsFullAndIdleWithItsRopeHiddenAndPinnedToTheAvatar) {
  Build();
  EXPECT_FLOAT_EQ(roller->Clip(), 1.0f);
  // `value` is what a boost raises and FirstValue the base it comes back to; with no boost running
  // the two agree.
  EXPECT_EQ(roller->value, kRevenue);  // the roller's index in the level's tables
  EXPECT_EQ(roller->FirstValue(), kRevenue);
  EXPECT_EQ(roller->cost, kRefillCost);
  EXPECT_TRUE(roller->CanTakeRope());
  EXPECT_FALSE(roller->isConnect);
  EXPECT_TRUE(MarkerShown());
  EXPECT_FALSE(SignShown());
  EXPECT_FALSE(RopeShown());
  // The initial attach holds until the first real one.
  EXPECT_EQ(roller->Target(), &avatar->transform());
  EXPECT_EQ(RopeOf().TargetPoint(), avatar->transform().Position());
  EXPECT_EQ(RopeOf().AnchorPoint(), StartPoint().Position());
  // Registered with both rope offer clocks at creation.
  EXPECT_EQ(increase->unlockedRopes, 1);
  EXPECT_EQ(FillEntry(), nullptr);  // starting writes nothing
}

TEST_F(RollerTest, TheWoundYarnIsOrientedOnceAfterStartUpUnlessTheRollerIsFree) {
  for (const bool isFree : {false, true}) {
    Build(isFree);
    engine::SplineRenderer& spline = *roller->splineRenderer.Get();
    // Right after Build the orientation of a paid roller is still switched on, while a free one
    // has it off from the start. The second look, after start-up, must find it off for both.
    EXPECT_EQ(spline.AutoOrient(), !isFree) << isFree;
    FinishStartUp();
    EXPECT_FALSE(spline.AutoOrient()) << isFree;
    EXPECT_GT(spline.ControlPointCount(), 100);  // the winding tool's layers
  }
}

TEST_F(RollerTest, ASavedEmptySpoolStartsEmptyShowingTheSavedRefillAmount) {
  // Clip and remaining price are saved together here, as for a refill broken off with 63 of the
  // 100 paid. Tests that save only a clip of 0 start at the full price instead.
  saves->ObjectTypeSplineCostByObjectType(ObjectName::Roller2, 0.0f, 37);
  Build();
  EXPECT_EQ(roller->Clip(), 0.0f);
  EXPECT_TRUE(SignShown());
  EXPECT_EQ(SignText(), "37");
  EXPECT_EQ(roller->RefillValue(), 37);
  EXPECT_TRUE(roller->CanRefill());
  EXPECT_FALSE(roller->CanTakeRope());
  EXPECT_FALSE(MarkerShown());
  EXPECT_EQ(roller->Target(), &roller->transform());  // the rope lies at the roller
}

TEST_F(RollerTest, ASavedClipOutsideZeroToOneIsClampedAndLogged) {
  struct Case {
    double saved;
    float clip;
  };
  // The two ends give opposite states: 1.7 becomes a full spool without a sign, and -0.25 becomes
  // an empty one that asks for its refill.
  for (const Case c : {Case{1.7, 1.0f}, Case{-0.25, 0.0f}}) {
    saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, c.saved);
    // Opened before Build because the clip is read, and the error logged, during start-up.
    engine::LogCapture log;
    Build();
    EXPECT_EQ(roller->Clip(), c.clip) << c.saved;
    bool logged = false;
    for (const auto& line : log.Lines())
      logged |=
          line.level == spdlog::level::err && line.text.find("outside 0..1") != std::string::npos;
    EXPECT_TRUE(logged) << c.saved;
    EXPECT_EQ(SignShown(), c.clip == 0.0f) << c.saved;
  }
}

TEST_F(RollerTest, ASavedRopeLinkIsRestoredAfterTheTutorialOnly) {
  // The 1 marks the link as connected. It is saved once, and each pass below changes only the
  // conditions for restoring it.
  saves->ObjectTypeRopeStatueByObjectType(ObjectName::Roller2, ObjectName::SewingMachine3, 1);
  struct Case {
    bool tutorialPassed;
    bool saveRopeStatue;
    bool restored;
  };
  // Both conditions have to hold. The second and third cases each drop one of them, and the rope
  // then starts as on a fresh roller, hidden and aimed at the avatar.
  for (const Case c :
       {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    saves->state.isTutorialPassed = c.tutorialPassed;
    BalanceValues values = data->Values();
    values.saveRopeStatue = c.saveRopeStatue;
    data->Configure(values);
    machine->connects.clear();
    Build();
    EXPECT_EQ(machine->connects, c.restored ? std::vector<bool>{true} : std::vector<bool>{})
        << c.tutorialPassed << c.saveRopeStatue;
    EXPECT_EQ(roller->isConnect, c.restored);
    EXPECT_EQ(RopeShown(), c.restored);
    EXPECT_EQ(roller->Target(), c.restored ? machine->YarnPoint() : &avatar->transform());
    // The next pass builds another Roller2 in the same world; switching this one off keeps it from
    // acting alongside the new one.
    roller->gameObject().SetActive(false);
  }
}

TEST_F(RollerTest, ASavedLinkToAMachineThatIsNotThereIsLoggedAndTheRopeStartsAtTheRoller) {
  saves->state.isTutorialPassed = true;
  // The first pass names a machine that is not in the active list; the second finds its machine,
  // but ConnectRope answers null.
  for (const bool missing : {true, false}) {
    saves->ObjectTypeRopeStatueByObjectType(
        ObjectName::Roller2, missing ? ObjectName::SewingMachine7 : ObjectName::SewingMachine3, 1);
    machine->refuse = !missing;  // there, but all its places are taken
    engine::LogCapture log;
    Build();
    // Differs from a fresh roller, whose rope aims at the avatar: after a failed restore the rope
    // lies at the roller and can be taken from there.
    EXPECT_EQ(roller->Target(), &roller->transform()) << missing;
    EXPECT_FALSE(RopeShown());
    EXPECT_TRUE(roller->CanTakeRope());
    // The flag that was saved as 1 has been cleared, so the failed link no longer counts as
    // connected.
    EXPECT_FALSE(saves->GetObjectTypeRopeConnectionByObjectType(ObjectName::Roller2));
    bool logged = false;
    for (const auto& line : log.Lines())
      logged |= line.level == spdlog::level::err &&
                line.text.find(missing ? "SewingMachine7" : "refused") != std::string::npos;
    EXPECT_TRUE(logged) << missing;
    roller->gameObject().SetActive(false);
  }
}

// ---- Attaching -------------------------------------------------------------------------------

TEST_F(RollerTest, EachAttachPinsTheRopeBetweenTheGuideAndItsTargetAndSavesTheLink) {
  Build();
  FinishStartUp();
  struct Case {
    const char* name;
    void (*attach)(RollerController&, TestMachine&);
    engine::Transform* (*target)(RollerTest&);
    bool shown, takeable, connect;
    int savedFlag;
  };
  // The order matters, as the cases run one after another on the same roller. Sewing comes first
  // because it creates the link entry, which the player and null cases then expect to find still
  // naming SewingMachine3.
  const Case cases[] = {
      {"sewing",
       [](RollerController& r, TestMachine& m) { r.AttachRopeToSewing(m.YarnPoint(), &m); },
       [](RollerTest& t) { return t.machine->YarnPoint(); }, true, false, true, 1},
      {"player", [](RollerController& r, TestMachine&) { r.AttachRopeToPlayer(); },
       [](RollerTest& t) { return &t.avatar->transform(); }, true, false, true, 0},
      {"null", [](RollerController& r, TestMachine&) { r.AttachRopeToNull(); },
       [](RollerTest& t) { return &t.roller->transform(); }, false, true, false, 0},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    c.attach(*roller, *machine);
    RunFrames(2);  // the rope re-pins in the next physics step
    engine::Transform* target = c.target(*this);
    EXPECT_EQ(roller->Target(), target) << c.name;
    EXPECT_EQ(RopeOf().AnchorPoint(), StartPoint().Position()) << c.name;
    EXPECT_EQ(RopeOf().TargetPoint(), target->Position()) << c.name;
    EXPECT_EQ(RopeOf().Positions().front(), StartPoint().Position()) << c.name;
    EXPECT_EQ(RopeOf().Positions().back(), target->Position()) << c.name;
    EXPECT_EQ(RopeShown(), c.shown) << c.name;
    EXPECT_EQ(roller->RopeTakeable(), c.takeable) << c.name;
    EXPECT_EQ(roller->CanTakeRope(), c.takeable) << c.name;
    // True for the avatar as well as for a machine, whereas the saved flag is 1 for a machine
    // alone. The player case, with true here and 0 in the save, keeps the two from being confused.
    EXPECT_EQ(roller->isConnect, c.connect) << c.name;
    EXPECT_EQ(MarkerShown(), !c.connect) << c.name;
    // Off a machine only the flag changes: the last machine stays named.
    ASSERT_NE(LinkEntry(), nullptr) << c.name;
    EXPECT_EQ(LinkEntry()->isConnect, c.savedFlag) << c.name;
    EXPECT_EQ(LinkEntry()->connectedObjectName, ObjectName::SewingMachine3) << c.name;
    EXPECT_FALSE(log.Lines().empty()) << c.name;
  }
}

TEST_F(RollerTest, WithoutSaveRopeStatueAttachingWritesNoLink) {
  BalanceValues values = data->Values();
  values.saveRopeStatue = false;
  data->Configure(values);
  Build();
  roller->AttachRopeToSewing(machine->YarnPoint(), machine);
  // Letting go is tried as well, since it also updates the link when saving is on.
  roller->AttachRopeToNull();
  EXPECT_EQ(LinkEntry(), nullptr);
}

TEST_F(RollerTest, TheMarkerPulsesAgainAndAgainWhileTheRopeCanBeTaken) {
  Build();
  engine::Transform& marker = roller->node->transform();
  Run(0.3f);
  EXPECT_NE(marker.LocalScale(), glm::vec3(1.0f));  // mid-punch
  Run(1.5f);  // the first pulse is over and the next has begun
  EXPECT_NE(marker.LocalScale(), glm::vec3(1.0f));
  roller->AttachRopeToPlayer();
  EXPECT_FALSE(MarkerShown());
  // Compared exactly: taking the rope must put the scale back to 1 and not leave it wherever the
  // punch had got to.
  EXPECT_EQ(marker.LocalScale(), glm::vec3(1.0f));
  // Longer than the 1.8 s in which the first pulse ended and the next began, so a pulse still
  // repeating would have had time to show.
  Run(2.0f);
  EXPECT_EQ(marker.LocalScale(), glm::vec3(1.0f));  // no pulse left running
}

// ---- Consumption -------------------------------------------------------------------------------

TEST_F(RollerTest, EachClothTakesAStepOfTheSpoolInSinglePrecisionUntilItRunsEmpty) {
  struct Case {
    int capacityLevel;
    int ropeCount;
    int clothes;  // to empty a full spool
  };
  // The clothes needed are 10 × (capacity level + 1) × rope count. For level 2 with three ropes a
  // step is 0.1 / 3 / 3, about 0.0111, and 90 of them empty the spool.
  for (const Case c : {Case{0, 1, 10}, Case{2, 1, 30}, Case{0, 2, 20}, Case{2, 3, 90}}) {
    // Wipes the capacity level and the spool state that the previous case left in the save.
    saves->state.inLevelSaves = {};
    if (c.capacityLevel) SetLevel(capacity, c.capacityLevel);
    Build();
    roller->AttachRopeToSewing(machine->YarnPoint(), machine);
    // Cleared after attaching, so the count below covers only the release when the spool runs
    // empty.
    machine->disconnects = 0;
    // Divides in float, first by the capacity and then by the ropes. The target is compared bit
    // for bit below, and a step computed in double or in another order could differ in its last
    // digits.
    const float step =
        (0.1f / static_cast<float>(c.capacityLevel + 1)) / static_cast<float>(c.ropeCount);
    int clothes = 0;
    // The limit of 200, well above the largest expected count of 90, ends the loop if the clip
    // should not reach zero.
    while (roller->Clip() > 0.0f && clothes < 200) {
      const float before = roller->Clip();
      roller->SplineReducer(machine, machine->places[0], c.ropeCount, 0.2f);
      // The target is not clamped and may fall slightly below zero on the last cloth; the clip
      // itself stops at 0, hence the max in the check after the run.
      EXPECT_EQ(roller->TargetClip(), static_cast<double>(before - step));
      Run(0.2f + 2 * kFrame);
      EXPECT_FLOAT_EQ(roller->Clip(), std::max(0.0f, before - step));
      ++clothes;
    }
    EXPECT_EQ(clothes, c.clothes) << c.capacityLevel << "/" << c.ropeCount;
    // Empty: the rope drops off the machine and the roller asks its full price.
    EXPECT_EQ(machine->disconnects, 1);
    EXPECT_EQ(roller->Target(), &roller->transform());
    EXPECT_TRUE(SignShown());
    EXPECT_EQ(SignText(), std::to_string(kRefillCost));
    EXPECT_FALSE(roller->CanTakeRope());
    // A consumption that starts on an empty spool only lets go of the place.
    machine->places[1].rollerController = roller;
    // The spool is at 0 here, so the call must clear places[1] and return without starting a
    // tween.
    roller->SplineReducer(machine, machine->places[1], c.ropeCount, 0.2f);
    EXPECT_FALSE(machine->places[1].rollerController);
    EXPECT_FALSE(roller->SplineTween().IsActive());
    roller->gameObject().SetActive(false);
  }
}

TEST_F(RollerTest, AnInterruptedClothKeepsItsTargetInsteadOfConsumingTwice) {
  Build();
  roller->AttachRopeToSewing(machine->YarnPoint(), machine);
  SewingMachine::Rope& place = machine->places[0];
  roller->SplineReducer(machine, place, 1, 1.0f);
  // One step below a full spool, about 0.9. It is kept to compare with the target after the pause.
  const double target = roller->TargetClip();
  Run(0.5f);
  // The machine pauses: the guide stops and the tween waits.
  roller->StopRoutine(place.decreaseRoutine);
  place.decreaseTween.Pause();
  const float paused = roller->Clip();
  EXPECT_GT(paused, static_cast<float>(target));
  Run(1.0f);
  EXPECT_EQ(roller->Clip(), paused);
  // The cloth resumes: the same target, reached from where the spool stopped.
  roller->SplineReducer(machine, place, 1, 1.0f);
  EXPECT_EQ(roller->TargetClip(), target);
  Run(1.0f + 2 * kFrame);
  EXPECT_FLOAT_EQ(roller->Clip(), static_cast<float>(target));
  // Finished: the next cloth sets a new target.
  roller->SplineReducer(machine, place, 1, 1.0f);
  EXPECT_EQ(roller->TargetClip(), static_cast<double>(roller->Clip() - 0.1f));
}

TEST_F(RollerTest, TheClipIsSavedAfterEachClothOnlyDuringTheTutorial) {
  for (const bool tutorialPassed : {false, true}) {
    // Removes the entry left by the previous pass, so that finding one means this pass saved it.
    saves->state.inLevelSaves = {};
    saves->state.isTutorialPassed = tutorialPassed;
    Build();
    roller->AttachRopeToSewing(machine->YarnPoint(), machine);
    SewOneCloth();
    const auto* entry = FillEntry();
    EXPECT_EQ(entry != nullptr, !tutorialPassed);
    if (entry) {
      EXPECT_FLOAT_EQ(static_cast<float>(entry->splineCLip), 0.9f);
    }
    roller->gameObject().SetActive(false);
  }
}

TEST_F(RollerTest, BeforeTheTutorialIsPassedAnEmptySpoolAsksTheSavedRemainder) {
  saves->ObjectTypeSplineCostByObjectType(ObjectName::Roller2, 1.0f, 42);
  // Exactly one step at capacity level 0, so a single cloth empties the spool.
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.1);
  for (const bool tutorialPassed : {false, true}) {
    saves->state.isTutorialPassed = tutorialPassed;
    // Set again in each pass, because before the tutorial is passed the cloth saves its emptied
    // clip over this value.
    saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.1);
    Build();
    roller->AttachRopeToSewing(machine->YarnPoint(), machine);
    SewOneCloth();
    EXPECT_EQ(roller->Clip(), 0.0f);
    EXPECT_EQ(roller->RefillValue(), tutorialPassed ? kRefillCost : 42) << tutorialPassed;
    roller->gameObject().SetActive(false);
  }
}

TEST_F(RollerTest, TheYarnGuideSlidesWithTheMachineSpeedAndTurnsAtItsEnds) {
  Build();
  roller->AttachRopeToSewing(machine->YarnPoint(), machine);
  machine->speed = 2.0f;
  machine->places[0].rollerController = roller;
  const glm::vec3 start = StartPoint().Position();
  // Ten seconds is far longer than the frames run below, so the cloth is still being sewn each
  // time the guide is checked.
  roller->SplineReducer(machine, machine->places[0], 1, 10.0f);
  RunFrames(60);
  // About a second of frames (the first pass moves by the frame the call came in).
  const float moved = StartPoint().Position().y - start.y;
  // 60 frames at speed 2 come to 1 s × 0.0225 × 2 = 0.045. The tolerance is two frames of travel,
  // 0.0015.
  EXPECT_NEAR(moved, 60 * kFrame * 0.0225f * 2.0f, 2 * kFrame * 0.0225f * 2.0f);
  // Past the top it turns down; below the bottom, up.
  StartPoint().SetLocalPosition({0.0f, 0.81f, 0.0f});
  RunFrames(2);
  EXPECT_EQ(roller->GoWay(), -1);
  EXPECT_LT(StartPoint().LocalPosition().y, 0.81f);
  StartPoint().SetLocalPosition({0.0f, -1.21f, 0.0f});
  RunFrames(2);
  EXPECT_EQ(roller->GoWay(), 1);
  // Stopping the cloth stops the guide.
  roller->StopRopeReduce(machine->places[0], false);
  const glm::vec3 stopped = StartPoint().Position();
  RunFrames(30);
  EXPECT_EQ(StartPoint().Position(), stopped);
  EXPECT_TRUE(machine->places[0].rollerController);  // not removed
}

TEST_F(RollerTest, AMachineRemovedMidClothLeavesTheRollerToFinishTheClothAlone) {
  Build();
  // Start-up has to be over before the routines are counted, or its own routine would end during
  // the test and upset the comparison.
  FinishStartUp();
  roller->AttachRopeToSewing(machine->YarnPoint(), machine);
  const std::size_t routines = world.Routines().Count();
  // A place of another machine's, so that the one being removed owns nothing the roller reads.
  SewingMachine::Rope place;
  roller->SplineReducer(machine, place, 1, 0.5f);
  const double target = roller->TargetClip();
  RunFrames(5);
  engine::Destroy(&machine->gameObject());
  RunFrames(2);
  const glm::vec3 guide = StartPoint().Position();
  // The clip and the guide part ways here: the tween goes on to its target without the machine,
  // while the guide, which moves at the machine's speed, stays where it was.
  Run(0.5f);
  EXPECT_FLOAT_EQ(roller->Clip(), static_cast<float>(target));
  EXPECT_EQ(StartPoint().Position(), guide);
  // Back at the count from before the cloth, so no routine is left waiting on the destroyed
  // machine.
  EXPECT_EQ(world.Routines().Count(), routines);  // its guide stopped with the machine
  EXPECT_FALSE(roller->SplineTween().IsActive());
}

// ---- Refills
// -------------------------------------------------------------------------------------

TEST_F(RollerTest, ARefillPaidInStepsFillsTheSpoolInProportionAndEndsAtTheLastPayment) {
  // Only the clip is saved, so the roller starts empty and owes the full price of 100.
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.0);
  Build();
  ASSERT_EQ(roller->RefillValue(), kRefillCost);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(SignShown()) << i;
    roller->Payment(10);
    // The fill is the paid share of the full price: after the third payment 70 is owed and the
    // clip is 0.3.
    EXPECT_FLOAT_EQ(roller->Clip(), static_cast<float>(i) / 10.0f) << i;
    EXPECT_EQ(roller->RefillValue(), kRefillCost - 10 * i);
    EXPECT_EQ(SignText(), std::to_string(kRefillCost - 10 * i));
    ASSERT_NE(FillEntry(), nullptr);
    EXPECT_EQ(FillEntry()->cost, kRefillCost - 10 * i);
  }
  // Refilled: the sign goes, the mark pulses, and the trigger is off for a moment so that an
  // avatar standing in it enters afresh.
  EXPECT_FALSE(SignShown());
  EXPECT_TRUE(roller->CanTakeRope());
  EXPECT_TRUE(MarkerShown());
  engine::Collider* trigger = roller->gameObject().GetComponent<engine::Collider>();
  EXPECT_FALSE(trigger->Enabled());
  Run(0.1f + 2 * kFrame);
  EXPECT_TRUE(trigger->Enabled());
}

// Every payment saves the fill it paid for with what is left to pay, also when the roller has
// an entry already (here the empty spool the tutorial saved): after the tutorial, when a spool's
// consumption is not saved, a reload shows the spool the player paid for.
TEST_F(RollerTest, EveryPaymentSavesTheFillItPaidForAndAReloadShowsIt) {
  saves->state.isTutorialPassed = true;
  Build();
  roller->Payment(0);  // no entry yet: the first payment creates it with both
  ASSERT_NE(FillEntry(), nullptr);
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.0);
  engine::DestroyImmediate(&roller->gameObject());
  Build();
  ASSERT_EQ(roller->RefillValue(), kRefillCost);
  roller->Payment(30);
  EXPECT_FLOAT_EQ(static_cast<float>(FillEntry()->splineCLip), 0.3f);
  EXPECT_EQ(FillEntry()->cost, 70);
  roller->Payment(70);
  EXPECT_EQ(FillEntry()->splineCLip, 1.0);
  EXPECT_EQ(FillEntry()->cost, 0);

  // Read back from the store: the spool is full and its rope can be taken.
  engine::DestroyImmediate(&roller->gameObject());
  saves->Load();
  Build();
  EXPECT_EQ(roller->Clip(), 1.0f);
  EXPECT_TRUE(roller->CanTakeRope());
  EXPECT_FALSE(SignShown());
}

// More than is left fills the spool and no further: nothing below 0 to pay, nothing above a full
// spool shown or saved.
TEST_F(RollerTest, AnOverpaymentIsCutToWhatWasLeft) {
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.0);
  Build();
  roller->Payment(130);
  EXPECT_EQ(roller->RefillValue(), 0);
  EXPECT_FALSE(roller->CanRefill());
  EXPECT_EQ(roller->Clip(), 1.0f);
  EXPECT_FALSE(SignShown());
  EXPECT_EQ(FillEntry()->splineCLip, 1.0);
  EXPECT_EQ(FillEntry()->cost, 0);
}

TEST_F(RollerTest, TheFirstRefillWithAnAdReadyOffersTheInfiniteRopeOnce) {
  for (const bool adReady : {false, true}) {
    saves->state.isInfiniteRopeOffered = false;
    // Set before Build, since it is Run, called from there, that ticks the network and lets the
    // ads manager get its answer.
    adNetwork->rewardedReady = adReady;
    saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.0);
    Build();
    FinishStartUp();
    roller->Payment(kRefillCost);
    // With no ad ready the offer is not used up: the flag stays false and a later refill can still
    // make it.
    EXPECT_EQ(saves->state.isInfiniteRopeOffered, adReady);
    EXPECT_EQ(movement->canMove(), !adReady);
    EXPECT_EQ(ui->TopPanelType(), adReady ? Panel::Type::InfiniteRope : Panel::Type::Game);
    if (adReady) {
      EXPECT_EQ(ui->GetCurrentPanelAsPanelUpgrade()->GetUpgradesContainer()->CurrentObject(),
                roller);
    }
    roller->gameObject().SetActive(false);
  }
  // Offered once: the next refill opens nothing.
  ui->ReturnToPreviousPanel();
  // rewardedReady is still true from the last pass, so only the flag saying that the offer was
  // made keeps the panel closed this time.
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.0);
  Build();
  roller->Payment(kRefillCost);
  EXPECT_EQ(ui->TopPanelType(), Panel::Type::Game);
}

// The offer locks the avatar until its panel is closed: with no panel to show, it must not
// begin at all, or the avatar would stand locked for good.
TEST_F(RollerTest, WithoutAnInfiniteRopePanelARefillOffersNothingAndTheAvatarStaysFree) {
  ui->InfiniteRopePanel.Reset();
  saves->state.isInfiniteRopeOffered = false;
  // The rest of the setup matches the pass of the previous test in which the offer opens, leaving
  // the missing panel as the one difference.
  adNetwork->rewardedReady = true;
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.0);
  Build();
  FinishStartUp();
  roller->Payment(kRefillCost);
  EXPECT_TRUE(movement->canMove());
  EXPECT_FALSE(saves->state.isInfiniteRopeOffered);  // still to come, once a panel exists
  EXPECT_EQ(ui->TopPanelType(), Panel::Type::Game);  // nothing shown over the game
}

TEST_F(RollerTest, AFreeRollerShowsFreeAndCanBeRefilledWhenEmpty) {
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.0);
  Build(true);
  EXPECT_EQ(SignText(), "Free");
  EXPECT_TRUE(roller->CanRefillFree());
  // A free roller fills by the same arithmetic as a paid one, 50 of 100 being half, but its sign
  // keeps the word instead of the amount left.
  roller->Payment(50);
  EXPECT_EQ(SignText(), "Free");
  EXPECT_FALSE(roller->CanRefillFree());  // half full
  roller->Payment(50);
  EXPECT_EQ(roller->Clip(), 1.0f);
  EXPECT_FALSE(SignShown());
}

// ---- Upgrades and offers
// ---------------------------------------------------------------------------

TEST_F(RollerTest, AnInfiniteRollerShowsItsBadgeAndIsRefilledWhereItHangs) {
  SetLevel(infinite, 1);
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller2, 0.0);  // even a saved empty one
  roller = nullptr;
  Build();
  EXPECT_TRUE(roller->IsInfiniteRope());
  EXPECT_EQ(roller->Clip(), 1.0f);
  EXPECT_FALSE(SignShown());
  EXPECT_TRUE(roller->infiniteRopeOpenSprite->ActiveSelf());
  // The roller's first child gives way to the badge; the two are not shown together.
  EXPECT_FALSE(roller->transform().GetChild(0)->gameObject().ActiveSelf());
  roller->AttachRopeToSewing(machine->YarnPoint(), machine);
  // Two more than the ten clothes that empty an ordinary spool at capacity level 0, so the refill
  // has to have happened on the way.
  for (int i = 0; i < 12; ++i) SewOneCloth(1, 0.1f);
  EXPECT_GT(roller->Clip(), 0.0f);
  EXPECT_EQ(machine->disconnects, 0);  // it stays on its machine
  EXPECT_EQ(roller->Target(), machine->YarnPoint());
  EXPECT_FALSE(SignShown());
}

TEST_F(RollerTest, TheInfiniteBadgeClearsAnInfiniteOfferStillAttached) {
  Build();
  roller->ropeOfferType = Offer::Infinite;
  SetLevel(infinite, 1);
  // The offer and the level were changed behind the roller's back; this call is what makes it look
  // at them.
  roller->CheckUpgrades();
  EXPECT_EQ(roller->ropeOfferType, Offer::None);
  EXPECT_TRUE(roller->infiniteRopeOpenSprite->ActiveSelf());
}

TEST_F(RollerTest, TheValueBoostMultipliesTheValueForItsDurationAndThenResetsItsLevel) {
  Build();
  // Set before CheckUpgrades, which reads the offer's kind together with its level to decide on
  // the boost.
  roller->ropeOfferType = Offer::IncreaseValue;
  SetLevel(offer, 1);
  SetLevel(capacity, 1);
  roller->CheckUpgrades();
  EXPECT_EQ(roller->CapacityLevel(), 1);
  EXPECT_EQ(roller->OfferLevel(), 1);
  // 4 × 3 = 12 at offer level 1. The capacity level raised alongside has no part in the value.
  EXPECT_EQ(roller->value, kRevenue * 3);
  EXPECT_TRUE(increase->valueIncreaseOn);
  // The 5 s are the powerUpDuration from SetUp, with two frames on top for the reset to run.
  Run(5.0f + 2 * kFrame);
  EXPECT_EQ(roller->value, kRevenue);
  EXPECT_FALSE(increase->valueIncreaseOn);
  EXPECT_EQ(saves->GetUpgradeLevelByUpgradeType(UpgradeType::RopeOffer, ObjectName::Roller2), 0);
}

TEST_F(RollerTest, WalkingInOpensTheFirstValueBoostOnceEnoughRollersAreUnlocked) {
  Build();
  roller->CanShowOffer();  // one roller of the two needed
  EXPECT_EQ(ui->TopPanelType(), Panel::Type::Game);
  // A null roller raises the count as well, which spares the test a second roller.
  increase->AddToRopeList(nullptr);  // a second roller unlocked
  roller->CanShowOffer();
  EXPECT_EQ(roller->ropeOfferType, Offer::IncreaseValue);
  EXPECT_EQ(ui->TopPanelType(), Panel::Type::OfferRope);
  EXPECT_EQ(ui->GetCurrentPanelAsPanelUpgrade()->GetUpgradesContainer()->CurrentObject(), roller);
  EXPECT_TRUE(saves->state.isRopeOffered);
  // Made once: after that only an offer the clocks put up opens a panel.
  ui->ReturnToPreviousPanel();
  roller->CanShowOffer();
  EXPECT_EQ(ui->TopPanelType(), Panel::Type::Game);
  roller->ropeOfferType = Offer::Infinite;
  // Stands in for the offer clocks, which put up the pop-up together with a kind of offer;
  // CanShowOffer then opens the panel of that kind and hides the pop-up.
  roller->offerPopUp->SetActive(true);
  roller->CanShowOffer();
  EXPECT_EQ(ui->TopPanelType(), Panel::Type::InfiniteRope);
  EXPECT_FALSE(roller->offerPopUp->ActiveSelf());
}

TEST_F(RollerTest, AnOfferPopUpWithNoOfferOpensNothing) {
  Build();
  // The pop-up is up but ropeOfferType was given no offer, so there is no panel to choose. The
  // roller must still hide the pop-up, and it leaves a line in the log.
  roller->offerPopUp->SetActive(true);
  engine::LogCapture log;
  roller->CanShowOffer();
  EXPECT_EQ(ui->TopPanelType(), Panel::Type::Game);
  EXPECT_FALSE(roller->offerPopUp->ActiveSelf());
  EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
