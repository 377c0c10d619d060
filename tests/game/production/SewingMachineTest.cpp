// The sewing machine on a small floor of its own: a level root with its upgrade level, the save,
// balance, upgrade and pool managers, an avatar, built rollers and one built machine. Ropes are
// plugged in the way the avatar does it (ConnectRope, then the roller pins its rope to the yarn
// point). Time runs in fixed frames of 1/64 s, so the arm's times are whole frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SplineRenderer.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/balance/Upgrade.h"
#include "game/core/EventBus.h"
#include "game/core/PoolManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/prefabs/SewingMachinePrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/RoboticArmController.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/production/SewingMachineManager.h"

namespace {

using namespace game;
using Enums::ObjectName;
using Color = Pools::RopeColorType;

constexpr float kFrame = 1.0f / 64.0f;
// The level's tables: SewingMachine1 is worth 10 a cloth, Roller1 … Roller3 add 3, 5 and 6.
constexpr int kMachineValue = 10;
constexpr int kRopeValues[] = {3, 5, 6};
// Machine speed per speed level.
constexpr float kSpeeds[] = {2.0f, 4.0f, 8.0f};

std::shared_ptr<Upgrade> MakeUpgrade(UpgradeType type, std::vector<float> values) {
  auto upgrade = std::make_shared<Upgrade>();
  upgrade->upgradeType = type;
  upgrade->upgradeValues = std::move(values);
  upgrade->upgradeCosts = std::vector<int>(upgrade->upgradeValues.size(), 10);
  return upgrade;
}

class SewingMachineTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Services::Current().Install({.keyValueStore = store});
    {
      engine::LifecycleBatch batch;
      Managers();
    }
    // Clips are saved as they go only during the tutorial; the cases here each start full.
    saves->state.isTutorialPassed = true;
  }

  void Managers() {
    auto* managers = engine::GameObject::Create("Managers");
    auto* upgrades = managers->AddComponent<GameUpgradesManager>();
    upgrades->levelsAndUpgrades = {{1, {speedUpgrade, ropeUpgrade, rollerCapacity}}};
    upgrades->SetLevelUpgrades(1);
    saves = managers->AddComponent<SaveManager>();
    saves->writeMode = SaveWriter::Mode::Synchronous;
    BalanceValues balance;
    balance.saveRopeStatue = true;
    balance.levelRopeCostsEntriesHolder.ropeCostsEntries = {
        {1, {25, 75, 150}, {100, 100, 100}, {kRopeValues[0], kRopeValues[1], kRopeValues[2]}}};
    balance.levelSewingMachineValuesEntriesHolder.sewingMachineValuesEntries = {
        {1, {kMachineValue, 20}}};
    auto* data = managers->AddComponent<GameDataManager>(balance);
    data->useRemoteConfigs = false;
    manager = managers->AddComponent<SewingMachineManager>();
    pools = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GarmentPrefab::AddPools(pools->pools, 2);

    level = engine::GameObject::Create("Level");
    level->AddComponent<LevelUpgradesController>()->level = 1;
    auto* avatarObject = engine::GameObject::Create("Avatar");
    avatarObject->transform().SetPosition({0.0f, 0.0f, 3.0f});
    avatarObject->AddComponent<Player>();
  }

  // Builds SewingMachine1 at the origin; it first runs on the next frame.
  SewingMachine* BuildMachine(Pools::Types pool = Pools::Types::Tshirt) {
    SewingMachinePrefab::Config config;
    config.objectName = ObjectName::SewingMachine1;
    config.machine.poolType = pool;
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = SewingMachinePrefab::Build(config, Placed{"SewingMachine1"}, &level->transform());
    }
    machine = root->GetComponent<SewingMachine>();
    return machine;
  }

  // Builds Roller1 + k behind the machine.
  RollerController* BuildRoller(int k, Color color) {
    RollerPrefab::Config config;
    config.objectName = static_cast<ObjectName>(static_cast<int>(ObjectName::Roller1) + k);
    config.roller.ropeColorType = color;
    Placed placed;
    placed.name = "Roller" + std::to_string(k + 1);
    placed.position = {-2.0f + 2.0f * static_cast<float>(k), 3.0f};
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = RollerPrefab::Build(config, placed, &level->transform());
    }
    return root->GetComponent<RollerController>();
  }

  // Machine and rollers, both past their start-up.
  void Floor(int rollers) {
    BuildMachine();
    for (int k = 0; k < rollers; ++k)
      this->rollers.push_back(BuildRoller(k, static_cast<Color>(k + 1)));
    Run(1.2f);
  }

  // What the avatar does when it plugs a rope in; false when the machine refused.
  bool Plug(RollerController* roller) {
    engine::Transform* yarnPoint = machine->ConnectRope(roller, false);
    if (!yarnPoint) return false;
    roller->AttachRopeToSewing(yarnPoint, machine);
    return true;
  }
  // What the avatar does when it takes the last rope off.
  void Unplug() {
    SewingMachine::Rope* place = machine->GetLastActiveRope();
    ASSERT_NE(place, nullptr);
    RollerController* roller = place->rollerController.Get();
    machine->Disconnect(place->splineRenderer.Get());
    place->rollerController.Reset();
    roller->AttachRopeToNull();
  }

  void RaiseMachineLevel(const std::shared_ptr<Upgrade>& upgrade, int by) {
    saves->IncreaseUpgradeLevelByUpgradeType(upgrade->upgradeType, ObjectName::SewingMachine1, by);
  }
  // Clears the floor for the next case of a table: no rope link is left saved.
  void ClearFloor() {
    for (RollerController* r : rollers) {
      r->AttachRopeToNull();
      engine::Destroy(&r->gameObject());
    }
    engine::Destroy(&machine->gameObject());
    rollers.clear();
    saves->ResetUpgradeLevelByUpgradeType(UpgradeType::SewingMachineRopeCapacity,
                                          ObjectName::SewingMachine1);
    loop.RunFrame(kFrame);
  }

  void Run(float seconds) { loop.RunFrames(static_cast<int>(std::ceil(seconds / kFrame)), kFrame); }
  // One cloth from its start to its landing in the box, at machine speed s: 43/s of sewing,
  // the 0.8 s flight, and a frame to spare.
  static float ClothTime(float s) { return 43.0f / s + 0.8f + 2 * kFrame; }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::shared_ptr<Upgrade> speedUpgrade =
      MakeUpgrade(UpgradeType::SewingMachineSpeed, {kSpeeds[0], kSpeeds[1], kSpeeds[2]});
  std::shared_ptr<Upgrade> ropeUpgrade =
      MakeUpgrade(UpgradeType::SewingMachineRopeCapacity, {0, 1, 2});
  std::shared_ptr<Upgrade> rollerCapacity = MakeUpgrade(UpgradeType::RollerCapacity, {0, 1, 2});
  SaveManager* saves = nullptr;
  SewingMachineManager* manager = nullptr;
  PoolManager* pools = nullptr;
  engine::GameObject* level = nullptr;
  SewingMachine* machine = nullptr;
  std::vector<RollerController*> rollers;
};

// ---- Sewing -----------------------------------------------------------------------------------

// One rope: the machine sews cloth after cloth into its box, each worth the machine's value
// plus the rope's, coloured from the rope, and each consuming a tenth of the spool.
TEST_F(SewingMachineTest, ARollerPluggedInSewsGarmentsIntoTheBoxAndWindsItsSpoolDown) {
  Floor(1);
  RollerController* roller = rollers[0];
  EXPECT_FALSE(machine->IsWorking());
  EXPECT_TRUE(machine->warningMachineNotWorking->ActiveSelf());
  EXPECT_FLOAT_EQ(machine->speed, kSpeeds[0]);
  EXPECT_FLOAT_EQ(machine->roboticArmController->Speed(), kSpeeds[0]);

  ASSERT_TRUE(Plug(roller));
  EXPECT_TRUE(machine->IsWorking());
  EXPECT_FALSE(machine->warningMachineNotWorking->ActiveSelf());
  EXPECT_EQ(roller->Target(), machine->ropeList[0].yarnPoint.Get());
  ClothController* first = machine->CurrentCloth();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->value, kMachineValue + kRopeValues[0]);
  EXPECT_EQ(first->ClothMaterial()->GetColor("_color1"), roller->material->color);
  EXPECT_EQ(first->ropeColorTypeList, std::vector<Color>{roller->ropeColorType});

  Run(ClothTime(kSpeeds[0]));
  EXPECT_EQ(machine->ClothCountInClothBox(), 1);
  EXPECT_EQ(machine->GetClothBox()->clothList.back().Get(), first);
  EXPECT_NEAR(roller->Clip(), 0.9f, 1e-4f);

  Run(ClothTime(kSpeeds[0]) + 0.2f);  // the next cloth waits 1 s after the drop began
  EXPECT_EQ(machine->ClothCountInClothBox(), 2);
  EXPECT_EQ(machine->SewnCount(), 2);
  EXPECT_NEAR(roller->Clip(), 0.8f, 1e-4f);
  EXPECT_NE(machine->CurrentCloth(), nullptr);  // a third on the machine
}

// The colour slots and the value of a cloth come from the ropes plugged in when it starts.
TEST_F(SewingMachineTest, TheRopesPluggedInGiveTheClothItsColoursAndValue) {
  struct Case {
    int ropes;
    int slots[3];  // the roller giving _color1, _color2, _color3
  };
  for (const Case& c : {Case{1, {0, 0, 0}}, Case{2, {1, 1, 0}}, Case{3, {0, 1, 2}}}) {
    SCOPED_TRACE(c.ropes);
    Floor(3);
    RaiseMachineLevel(ropeUpgrade, 2);
    machine->CheckUpgrades();
    for (int k = 0; k < c.ropes; ++k) ASSERT_TRUE(Plug(rollers[static_cast<std::size_t>(k)]));
    // The cloth started with the first rope; the next one takes every rope there is.
    Run(ClothTime(machine->speed) + 1.0f);
    ClothController* cloth = machine->CurrentCloth();
    ASSERT_NE(cloth, nullptr);
    int value = kMachineValue;
    for (int k = 0; k < c.ropes; ++k) value += kRopeValues[k];
    EXPECT_EQ(cloth->value, value);
    for (int slot = 0; slot < 3; ++slot)
      EXPECT_EQ(cloth->ClothMaterial()->GetColor("_color" + std::to_string(slot + 1)),
                rollers[static_cast<std::size_t>(c.slots[slot])]->material->color)
          << slot;
    EXPECT_EQ(cloth->ropeColorTypeList.size(), static_cast<std::size_t>(c.ropes));
    // The first cloth took a tenth of the first spool; this one a tenth split between the ropes.
    EXPECT_NEAR(rollers[0]->TargetClip(), 0.9 - 0.1 / c.ropes, 1e-4);
    ClearFloor();
  }
}

// With 50 in its box the machine still sews; with 51 it waits, and starts by itself once a
// cloth is taken out.
TEST_F(SewingMachineTest, AFullBoxPausesTheMachineUntilAClothIsTakenOut) {
  for (int held : {ClothBox::kClothLimit, ClothBox::kClothLimit + 1}) {
    SCOPED_TRACE(held);
    Floor(1);
    ClothBox* box = machine->GetClothBox();
    for (int i = 0; i < held; ++i)
      box->AddNewCloth(
          GarmentPrefab::Build(Enums::ClothType::Tshirt, Pools::Types::Tshirt, &box->transform())
              ->GetComponent<ClothController>());
    ASSERT_TRUE(Plug(rollers[0]));
    Run(0.5f);
    const bool full = held > ClothBox::kClothLimit;
    EXPECT_EQ(machine->CurrentCloth() == nullptr, full);
    EXPECT_EQ(machine->IsWaitingForBox(), full);
    EXPECT_EQ(machine->IsWorking(), !full);
    if (full) {
      EXPECT_FLOAT_EQ(rollers[0]->Clip(), 1.0f);  // nothing consumed while waiting
      box->RemoveCloth();
      Run(0.02f);
      EXPECT_NE(machine->CurrentCloth(), nullptr);
      EXPECT_FALSE(machine->IsWaitingForBox());
    }
    ClearFloor();
  }
}

// Taking the last rope off mid-cloth stops the arm and the spool and keeps the cloth; plugging
// it back in finishes that same cloth.
TEST_F(SewingMachineTest, TakingTheLastRopeOffMidClothKeepsTheClothUntilARopeIsBack) {
  Floor(1);
  RollerController* roller = rollers[0];
  ASSERT_TRUE(Plug(roller));
  ClothController* cloth = machine->CurrentCloth();
  Run(10.0f / kSpeeds[0]);
  const int sweeps = machine->roboticArmController->Count();
  Unplug();
  EXPECT_FALSE(machine->IsWorking());
  EXPECT_EQ(machine->ConnectedRopeCount(), 0);
  EXPECT_TRUE(machine->warningMachineNotWorking->ActiveSelf());
  EXPECT_FALSE(machine->ropeList[0].yarnRenderer->gameObject().ActiveSelf());
  EXPECT_TRUE(machine->ropeList[0].node->gameObject().ActiveSelf());  // invites a rope again
  const float clip = roller->Clip();
  Run(30.0f);
  EXPECT_EQ(machine->CurrentCloth(), cloth);
  EXPECT_EQ(machine->roboticArmController->Count(), sweeps);
  EXPECT_FLOAT_EQ(roller->Clip(), clip);
  EXPECT_EQ(machine->ClothCountInClothBox(), 0);

  ASSERT_TRUE(Plug(roller));
  EXPECT_EQ(machine->CurrentCloth(), cloth);
  Run(ClothTime(kSpeeds[0]) - 10.0f / kSpeeds[0]);
  EXPECT_EQ(machine->ClothCountInClothBox(), 1);
  EXPECT_EQ(machine->GetClothBox()->clothList.back().Get(), cloth);
}

// A roller that runs empty leaves its place by itself; the machine goes idle.
TEST_F(SewingMachineTest, ARollerRunningEmptyLeavesTheMachineIdle) {
  saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller1, 0.1);
  Floor(1);
  ASSERT_TRUE(Plug(rollers[0]));
  Run(ClothTime(kSpeeds[0]));
  EXPECT_FLOAT_EQ(rollers[0]->Clip(), 0.0f);
  EXPECT_EQ(machine->ConnectedRopeCount(), 0);
  EXPECT_FALSE(machine->IsWorking());
  EXPECT_EQ(machine->GetLastActiveRope(), nullptr);
  EXPECT_EQ(machine->ClothCountInClothBox(), 1);  // the cloth it was making is done
  Run(5.0f);
  EXPECT_EQ(machine->CurrentCloth(), nullptr);  // and no other started
}

// A spool that runs empty lets its place go at once: the machine sews on with its other rope,
// refuses the empty spool, and leaves the roller alone once it is refilled — whether it waits
// at its spot or the avatar carries it — instead of consuming it with the next cloth.
TEST_F(SewingMachineTest, ASpoolThatRanEmptyIsLetGoAndRefusedUntilRefilled) {
  for (const bool carried : {false, true}) {
    SCOPED_TRACE(carried ? "carried" : "idle");
    // Two ropes share each cloth (0.05 from each): Roller1 runs empty in the first one.
    saves->ObjectTypeSplineClipByObjectType(ObjectName::Roller1, 0.05);
    RaiseMachineLevel(ropeUpgrade, 1);
    Floor(2);
    RollerController* emptied = rollers[0];
    ASSERT_TRUE(Plug(emptied));
    ASSERT_TRUE(Plug(rollers[1]));
    Run(36.0f / kSpeeds[0] + 0.5f);  // its share of the first cloth is consumed
    ASSERT_FLOAT_EQ(emptied->Clip(), 0.0f);
    EXPECT_FALSE(machine->ropeList[0].isActive);
    EXPECT_EQ(machine->ropeList[0].rollerController.Get(), nullptr) << "the place let it go";
    EXPECT_EQ(machine->ConnectedRopeCount(), 1);
    EXPECT_EQ(machine->ConnectRope(emptied, false), nullptr) << "an empty spool is refused";
    EXPECT_FALSE(machine->ropeList[0].isActive);
    EXPECT_EQ(machine->ConnectedRopeCount(), 1);

    emptied->Payment(emptied->cost);
    ASSERT_FLOAT_EQ(emptied->Clip(), 1.0f);
    if (carried) emptied->AttachRopeToPlayer();
    engine::Transform* holder = emptied->Target();
    const float other = rollers[1]->Clip();
    Run(2 * ClothTime(kSpeeds[0]));  // two more clothes from the other rope alone
    EXPECT_LT(rollers[1]->Clip(), other);
    EXPECT_FLOAT_EQ(emptied->Clip(), 1.0f) << "the paid refill was consumed";
    EXPECT_EQ(emptied->Target(), holder);
    EXPECT_EQ(emptied->RopeTakeable(), !carried);
    ClearFloor();
    saves->state.inLevelSaves = {};
  }
}

// With the brand press in place a cloth started then is worth the logo more, gets the brand's
// logo stamped after it is sewn, and leaves stampTime later; closing the press ends it.
TEST_F(SewingMachineTest, TheBrandPressStampsItsLogoOnClothesStartedWhileItIsInPlace) {
  Floor(1);
  machine->logoValue = 7;
  machine->stampTime = 1.0f;
  machine->OpenStampObj({"BrandA", "BrandAAlpha", ""});
  EXPECT_TRUE(machine->stampObj->ActiveSelf());
  EXPECT_FALSE(machine->stamping);
  Run(0.5f + 2 * kFrame);
  EXPECT_TRUE(machine->stamping);
  EXPECT_EQ(machine->stampLogoMat->mainTexture, "BrandAAlpha");  // no press picture of its own

  ASSERT_TRUE(Plug(rollers[0]));
  ClothController* cloth = machine->CurrentCloth();
  EXPECT_EQ(cloth->value, kMachineValue + kRopeValues[0] + 7);
  Run(ClothTime(kSpeeds[0]));
  EXPECT_EQ(machine->ClothCountInClothBox(), 0);  // still under the press
  EXPECT_EQ(cloth->logo, "BrandA");
  EXPECT_EQ(cloth->ClothMaterial()->GetTexture("_logo"), "BrandA");
  Run(machine->stampTime);
  EXPECT_EQ(machine->ClothCountInClothBox(), 1);

  machine->CloseStampObj();
  Run(0.5f + 2 * kFrame);
  EXPECT_FALSE(machine->stamping);
  EXPECT_FALSE(machine->stampObj->ActiveSelf());
}

// ---- Rope places and upgrades -----------------------------------------------------------------

// Rope level L opens places 0 … L; a rope beyond them is refused and the caller keeps it. The
// avatar takes ropes back last in, first out.
TEST_F(SewingMachineTest, TheRopeLevelOpensOnePlacePerLevelAndRopesLeaveLastInFirstOut) {
  Floor(3);
  EXPECT_EQ(machine->ConnectRope(nullptr, false), nullptr);
  ASSERT_TRUE(Plug(rollers[0]));
  EXPECT_FALSE(Plug(rollers[1]));
  EXPECT_FALSE(machine->ropePlaceList[1]->ActiveSelf());

  RaiseMachineLevel(ropeUpgrade, 1);
  machine->CheckUpgrades();
  EXPECT_TRUE(machine->ropePlaceList[1]->ActiveSelf());
  EXPECT_FALSE(machine->ropePlaceList[2]->ActiveSelf());
  EXPECT_FALSE(machine->goldParticle->IsPlaying());
  ASSERT_TRUE(Plug(rollers[1]));
  EXPECT_FALSE(Plug(rollers[2]));
  EXPECT_EQ(machine->GetLastActiveRoller(), rollers[1]);
  EXPECT_EQ(machine->GetLastActiveSpline(), rollers[1]->splineRenderer.Get());

  RaiseMachineLevel(ropeUpgrade, 1);  // level 2, the top
  machine->CheckUpgrades();
  EXPECT_TRUE(machine->ropePlaceList[2]->ActiveSelf());
  EXPECT_TRUE(machine->goldParticle->IsPlaying());
  ASSERT_TRUE(Plug(rollers[2]));
  EXPECT_EQ(machine->ConnectedRopeCount(), 3);
  EXPECT_EQ(machine->ropeList[2].yarnRenderer->sharedMaterial(), rollers[2]->material);

  Unplug();
  EXPECT_EQ(machine->GetLastActiveRoller(), rollers[1]);
  EXPECT_EQ(machine->ConnectedRopeCount(), 2);
  EXPECT_TRUE(machine->IsWorking());
  EXPECT_EQ(machine->ropeList[2].yarnRenderer->sharedMaterial(), machine->noneMat);
}

// The speed upgrade speeds the arm, the needle and the rollers' yarn guide up: a cloth at the
// next level takes half the time.
TEST_F(SewingMachineTest, TheSpeedUpgradeMakesEveryClothQuicker) {
  Floor(1);
  RaiseMachineLevel(speedUpgrade, 1);
  machine->CheckUpgrades();
  EXPECT_FLOAT_EQ(machine->speed, kSpeeds[1]);
  EXPECT_FLOAT_EQ(machine->roboticArmController->Speed(), kSpeeds[1]);
  ASSERT_TRUE(Plug(rollers[0]));
  Run(ClothTime(kSpeeds[1]));
  EXPECT_EQ(machine->ClothCountInClothBox(), 1);
  EXPECT_NEAR(rollers[0]->Clip(), 0.9f, 1e-4f);
}

// A level starts with the saved levels: the machine's speed and open places.
TEST_F(SewingMachineTest, SavedUpgradeLevelsApplyAtStart) {
  RaiseMachineLevel(speedUpgrade, 2);
  RaiseMachineLevel(ropeUpgrade, 1);
  Floor(0);
  EXPECT_FLOAT_EQ(machine->speed, kSpeeds[2]);
  EXPECT_EQ(machine->RopeLevel(), 1);
  EXPECT_TRUE(machine->ropePlaceList[1]->ActiveSelf());
  EXPECT_FALSE(machine->ropePlaceList[2]->ActiveSelf());
}

// ---- Saved links and the registry -------------------------------------------------------------

// A rope saved on the machine is plugged back in at load (no avatar involved) and sews.
TEST_F(SewingMachineTest, ASavedRopeLinkRestoresTheConnectionAtLoad) {
  saves->ObjectTypeRopeStatueByObjectType(ObjectName::Roller1, ObjectName::SewingMachine1, 1);
  Floor(1);
  EXPECT_EQ(machine->ConnectedRopeCount(), 1);
  EXPECT_EQ(machine->GetLastActiveRoller(), rollers[0]);
  EXPECT_EQ(rollers[0]->Target(), machine->ropeList[0].yarnPoint.Get());
  EXPECT_TRUE(machine->IsWorking());
  Run(ClothTime(kSpeeds[0]));
  EXPECT_EQ(machine->ClothCountInClothBox(), 1);
}

// The machines on the floor when the manager runs are listed; one opened later joins through
// the UnlockSewing event.
TEST_F(SewingMachineTest, TheManagerListsTheMachinesOnTheFloorAndThoseUnlockedLater) {
  BuildMachine();
  loop.RunFrame(kFrame);
  EXPECT_EQ(manager->GetSewingMachineByObjectName(ObjectName::SewingMachine1), machine);

  SewingMachine* first = machine;
  BuildMachine();
  machine->objectName = ObjectName::SewingMachine2;
  EXPECT_EQ(manager->GetSewingMachineByObjectName(ObjectName::SewingMachine2), nullptr);
  EventManager::Get<UnlockSewing>().Execute(machine);
  EventManager::Get<UnlockSewing>().Execute(machine);
  EXPECT_EQ(manager->GetSewingMachineByObjectName(ObjectName::SewingMachine2), machine);
  EXPECT_EQ(manager->activeSewingMachineList.size(), 2u);
  EXPECT_EQ(manager->GetSewingMachineByObjectName(ObjectName::SewingMachine1), first);
}

}  // namespace
