// The avatar carrying clothes, on a small floor of its own: the avatar as the level builds it
// (PlayerPrefab), walked by the floating joystick; a machine's box ahead of it (+z) filled
// with garments, a model behind it (its box at -z) and a boss box to its right (+x); the save,
// balance and upgrade managers with a level set of the two avatar upgrades. Fixed frames of
// 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/boss/BossClothBox.h"
#include "game/core/EventBus.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerFollow.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerStackController.h"
#include "game/player/PlayerUpgrades.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/Model.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec2 kCentre{500, 500};
using Color = Pools::RopeColorType;

class PlayerStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Services::Current().Install({.keyValueStore = store});
    engine::InputState::Current().SetScreenSize({1000, 1000});
    capacity->upgradeType = UpgradeType::PlayerCapacity;
    capacity->upgradeValues = {5, 7.9f, 10};
    speed->upgradeType = UpgradeType::PlayerCollectSpeed;
    speed->upgradeValues = {0.2f, 0.1f};
    {
      engine::LifecycleBatch batch;
      auto* managers = engine::GameObject::Create("Managers");
      auto* upgrades = managers->AddComponent<GameUpgradesManager>();
      upgrades->levelsAndUpgrades = {{1, {capacity, speed}}};
      upgrades->SetLevelUpgrades(1);
      saves = managers->AddComponent<SaveManager>();
      saves->writeMode = SaveWriter::Mode::Synchronous;
      BalanceValues balance;
      balance.isBossMissionColored = colored;
      data = managers->AddComponent<GameDataManager>(balance);
      data->useRemoteConfigs = false;
      engine::GameObject::Create("Joystick")->AddComponent<engine::FloatingJoystick>();

      avatar = PlayerPrefab::Build({}, nullptr, 1);
      stack = avatar->GetComponent<PlayerStackController>();
      playerUpgrades = avatar->GetComponentInChildren<PlayerUpgrades>();

      Placed at;
      at.name = "MachineBox";
      at.position = {0.0f, 4.0f};
      machineBox = ClothBoxPrefab::Build({}, at, nullptr, "ClothBox")->GetComponent<ClothBox>();

      ModelPrefab::Config model;
      Placed modelAt;
      modelAt.name = "Model1";
      modelAt.position = {0.0f, -6.0f};
      modelAt.yaw = 180.0f;  // its box (in front of it) lies towards the avatar, at z -4.3
      modelBox =
          ModelPrefab::Build(model, modelAt, nullptr)->GetComponentInChildren<ClothBox>(true);

      Placed bossAt;
      bossAt.name = "BossBox0";
      bossAt.position = {4.5f, 0.0f};
      engine::GameObject* crate = ClothBoxPrefab::BuildCrate({}, bossAt, nullptr, "BossBox");
      bossBox = crate->AddComponent<BossClothBox>();
      bossBox->clothType = Enums::ClothType::Tshirt;
      bossBox->wantedColors = {Color::Red};
      bossBox->desiredValue = 2;
    }
    loop.RunFrame(kFrame);  // the avatar is up before any finger goes down
  }

  // A garment put into the machine's box, as a finished cloth lands there.
  ClothController* Sew(Enums::ClothType type = Enums::ClothType::Tshirt,
                       std::vector<Color> colors = {Color::Red}) {
    engine::GameObject* object = nullptr;
    {
      engine::LifecycleBatch batch;
      object =
          GarmentPrefab::Build(type, GarmentPrefab::PoolTypeOf(type), &machineBox->transform());
    }
    auto* cloth = object->GetComponent<ClothController>();
    cloth->ropeColorTypeList = std::move(colors);
    machineBox->AddNewCloth(cloth);
    return cloth;
  }

  // One frame with a finger held `offset` knob radii from where it went down (x right, y
  // forward), as the front-end feeds a drag.
  void Hold(glm::vec2 offset) {
    if (!_down) {
      loop.RunFrame(kFrame, [&](engine::InputState& in) { in.PointerDown(1, kCentre); });
      _down = true;
    }
    loop.RunFrame(kFrame,
                  [&](engine::InputState& in) { in.PointerMove(1, kCentre + offset * 90.0f); });
    Observe();
  }
  void Lift() {
    loop.RunFrame(kFrame, [&](engine::InputState& in) {
      if (_down) in.PointerUp(1, kCentre);
    });
    Observe();
    _down = false;
  }
  // Walks in `direction` until `arrived` holds (at most five seconds), then lets go.
  void WalkUntil(glm::vec2 direction, const std::function<bool()>& arrived) {
    for (int i = 0; i < 300 && !arrived(); ++i) Hold(direction);
    Lift();
    ASSERT_TRUE(arrived()) << "the avatar is at " << Position().x << ", " << Position().z;
  }
  void WalkIntoMachineBox() {
    WalkUntil({0, 1}, [&] { return Position().z > 3.6f; });
  }
  void WalkIntoModelBox() {
    WalkUntil({0, -1}, [&] { return Position().z < -4.0f; });
  }
  void WalkIntoBossBox() {
    WalkUntil({1, 0}, [&] { return Position().x > 4.2f; });
  }
  void WalkBackToTheMiddle() {
    const glm::vec3 from = Position();
    WalkUntil({-from.x, -from.z},
              [&] { return glm::length(glm::vec2(Position().x, Position().z)) < 0.4f; });
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::ceil(seconds / kFrame)); ++i) {
      loop.RunFrame(kFrame);
      Observe();
    }
  }
  // Notes the game time of every frame in which `count` changed (into `changedAt`).
  void Watch(std::function<int()> count) {
    _watched = std::move(count);
    _last = _watched();
    changedAt.clear();
  }
  void Observe() {
    if (!_watched) return;
    const int now = _watched();
    if (now != _last) changedAt.push_back(engine::Time::GameTimeAsDouble());

    _last = now;
  }
  // Every change one step of 0.1 s (within a frame) after the one before.
  void ExpectTenthOfASecondApart() const {
    for (std::size_t i = 1; i < changedAt.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_GE(changedAt[i] - changedAt[i - 1], 0.1 - 1e-6);
      EXPECT_LE(changedAt[i] - changedAt[i - 1], 0.1 + kFrame + 1e-6);
    }
  }

  // A purchase as the upgrade panels make it: the level raised, the owner re-reads, the event.
  void Buy(const std::shared_ptr<Upgrade>& upgrade) {
    upgrade->Apply(Enums::ObjectName::Player, 1);
    playerUpgrades->CheckUpgrades();
    EventManager::Get<UpgradeApplied>().Execute(upgrade.get());
  }

  glm::vec3 Position() const { return avatar->transform().Position(); }
  int Carried() const { return stack->StackCount(); }
  bool Holding() const {
    return avatar->GetComponentInChildren<engine::Animator>(true)->GetBool("Holding");
  }
  engine::MeshRenderer* Slot(int i) const {
    return PlayerStackController::SlotRenderer(stack->clothList[static_cast<std::size_t>(i)].Get());
  }
  // How many slots show a folded cloth.
  int SlotsShown() const {
    int shown = 0;
    for (int i = 0; i < PlayerPrefab::kStackSlots; ++i) shown += Slot(i)->Enabled() ? 1 : 0;
    return shown;
  }
  static const engine::Material* Look(const ClothController* cloth) {
    return cloth->SkinnedMeshRenderer()->sharedMaterial().get();
  }

  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::shared_ptr<Upgrade> capacity = std::make_shared<Upgrade>();
  std::shared_ptr<Upgrade> speed = std::make_shared<Upgrade>();
  bool colored = false;
  engine::World world;
  engine::FrameLoop loop{world};
  SaveManager* saves = nullptr;
  GameDataManager* data = nullptr;
  engine::GameObject* avatar = nullptr;
  PlayerStackController* stack = nullptr;
  PlayerUpgrades* playerUpgrades = nullptr;
  ClothBox* machineBox = nullptr;
  ClothBox* modelBox = nullptr;
  BossClothBox* bossBox = nullptr;
  std::vector<double> changedAt;
  std::function<int()> _watched;
  int _last = 0;
  bool _down = false;
};

}  // namespace

// ---- The avatar as the level builds it --------------------------------------------------------

TEST_F(PlayerStackTest, TheAvatarCarriesWithTheLevelsUpgradesAndASlotChainOnItsBack) {
  EXPECT_EQ(Player::Instance()->PlayerStackController(), stack);
  EXPECT_EQ(playerUpgrades->updateCapacity, capacity);
  EXPECT_EQ(playerUpgrades->updateCollectSpeed, speed);
  EXPECT_EQ(playerUpgrades->objectName, Enums::ObjectName::Player);
  // The chain listed to its full length, its last slot repeated; each slot on the one below.
  ASSERT_EQ(stack->clothList.size(), 300u);
  for (int i = 1; i < PlayerPrefab::kStackSlots; ++i)
    EXPECT_EQ(stack->clothList[i]->transform().Parent(), &stack->clothList[i - 1]->transform());
  EXPECT_EQ(stack->clothList.back(), stack->clothList[PlayerPrefab::kStackSlots - 1]);
  EXPECT_EQ(SlotsShown(), 0);
  EXPECT_FALSE(stack->IsStackFullSignShown());
}

// ---- Taking -----------------------------------------------------------------------------------

TEST_F(PlayerStackTest, StandingInAMachinesBoxTakesOneClothEveryTenthOfASecondUpToCapacity) {
  std::vector<ClothController*> sewn;
  for (int i = 0; i < 8; ++i) sewn.push_back(Sew());
  ASSERT_EQ(stack->Capacity(), 5);
  EXPECT_FALSE(Holding());

  Watch([&] { return Carried(); });
  WalkIntoMachineBox();
  Run(1.5f);
  ASSERT_EQ(changedAt.size(), 5u);
  ExpectTenthOfASecondApart();
  // From the top of the box: the newest first, the three oldest left behind.
  EXPECT_EQ(machineBox->ClothCount(), 3);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stack->StackedClothList()[i].Get(), sewn[7 - i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(machineBox->clothList[i].Get(), sewn[i]) << i;
  EXPECT_TRUE(stack->IsStackFullSignShown());
  EXPECT_TRUE(Holding());

  // The stack on the back: five slots show the five garments' looks, each a fold higher.
  EXPECT_EQ(SlotsShown(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Slot(i)->sharedMaterial().get(), Look(stack->StackedClothList()[i].Get()));
    EXPECT_EQ(stack->StackedClothList()[i]->transform().Parent(),
              &stack->clothList[i]->transform());
  }
}

TEST_F(PlayerStackTest, TheStackRidesOnTheAvatarsBackAndLeansAsItGrows) {
  for (int i = 0; i < 5; ++i) Sew();
  WalkIntoMachineBox();
  Run(1.0f);
  ASSERT_EQ(Carried(), 5);
  // Walking off (back towards the middle, facing -z), the clothes go along, behind the avatar.
  WalkUntil({0, -1}, [&] { return Position().z < 0.0f; });
  Run(0.5f);  // every flight has landed
  const glm::vec3 at = Position();
  const glm::vec3 behind = -avatar->transform().Forward();
  const glm::vec3 bottom = stack->clothList[0]->transform().Position();
  const glm::vec3 top = stack->clothList[4]->transform().Position();
  EXPECT_GT(glm::dot(glm::vec3(bottom.x, 0, bottom.z) - glm::vec3(at.x, 0, at.z), behind), 0.4f);
  EXPECT_GT(top.y, bottom.y + 0.3f);
  // Each slot tips a little further back than the one below it.
  EXPECT_GT(glm::dot(top - bottom, behind), 0.005f);
  for (const auto& cloth : stack->StackedClothList()) {
    const glm::vec3 p = cloth->transform().Position();
    EXPECT_LT(glm::length(glm::vec2(p.x - at.x, p.z - at.z)), 1.5f);
  }
}

TEST_F(PlayerStackTest, AWaitingAvatarPicksUpClothesAsTheyArrive) {
  WalkIntoMachineBox();
  Run(0.5f);
  EXPECT_EQ(Carried(), 0);
  EXPECT_FALSE(Holding());
  Sew();
  Run(0.1f);
  EXPECT_EQ(Carried(), 1);
  Sew();
  Sew();
  Run(0.3f);
  EXPECT_EQ(Carried(), 3);
  EXPECT_FALSE(stack->IsStackFullSignShown());
}

// Leaving and coming straight back (sooner than the 0.1 s step) must not leave two pick-up
// loops running side by side.
TEST_F(PlayerStackTest, SteppingOutAndBackAtOnceKeepsOnePickUpEveryTenthOfASecond) {
  Buy(capacity);
  Buy(capacity);
  ASSERT_EQ(stack->Capacity(), 10);
  for (int i = 0; i < 12; ++i) Sew();
  // Just in (the avatar touches the box's trigger from z 2.85 on), a pick-up, out and in again,
  // running fast enough to be back before the next step.
  avatar->GetComponent<PlayerJoystickMovement>()->moveSpeed = 30.0f;
  for (int i = 0; i < 300 && Carried() == 0; ++i) Hold({0, 1});
  const double firstAt = engine::Time::GameTimeAsDouble();
  // One drag, turned back and forth (no lifting in between).
  for (int i = 0; i < 30 && Position().z >= 2.5f; ++i) Hold({0, -1});
  Watch([&] { return Carried(); });
  for (int i = 0; i < 30 && Position().z <= 3.0f; ++i) Hold({0, 1});
  Lift();
  ASSERT_LT(engine::Time::GameTimeAsDouble() - firstAt, 0.1);
  Run(0.6f);
  ASSERT_GE(changedAt.size(), 2u);
  ExpectTenthOfASecondApart();
}

// ---- Giving -----------------------------------------------------------------------------------

TEST_F(PlayerStackTest, AModelsBoxGetsTheClothesTopFirstOneEveryTenthOfASecond) {
  for (int i = 0; i < 4; ++i) Sew();
  WalkIntoMachineBox();
  Run(0.5f);
  ASSERT_EQ(Carried(), 4);
  const std::vector<engine::ObjectRef<ClothController>> carried = stack->StackedClothList();

  // The stack hands one over every tenth of a second.
  Watch([&] { return Carried(); });
  WalkIntoModelBox();
  Run(1.0f);
  ASSERT_EQ(changedAt.size(), 4u);
  ExpectTenthOfASecondApart();
  EXPECT_EQ(Carried(), 0);
  EXPECT_EQ(SlotsShown(), 0);
  EXPECT_FALSE(Holding());
  // Newest (top) first: the box's order is the stack's, reversed; the bare model puts on the
  // newest in its box (the last to land), the others wait there, unfolded and lying in it.
  const Model* model = modelBox->gameObject().GetComponentInParent<Model>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->ActiveCloth(), carried[0].Get());
  ASSERT_EQ(modelBox->ClothCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ClothController* cloth = modelBox->clothList[i].Get();
    EXPECT_EQ(cloth, carried[3 - i].Get());
    EXPECT_EQ(cloth->transform().Parent(), &modelBox->transform());
    EXPECT_NEAR(cloth->mainCloth->transform().LocalScale().x, 1.0f, 1e-4f);
  }
}

TEST_F(PlayerStackTest, HandingOverHidesTheStackFullSign) {
  for (int i = 0; i < 6; ++i) Sew();
  WalkIntoMachineBox();
  Run(0.6f);
  ASSERT_EQ(Carried(), 5);
  ASSERT_TRUE(stack->IsStackFullSignShown());
  WalkIntoModelBox();
  EXPECT_FALSE(stack->IsStackFullSignShown());
}

// ---- Upgrades ---------------------------------------------------------------------------------

TEST_F(PlayerStackTest, ACapacityUpgradeCountsOnlyAfterLeavingTheBoxAndComingBack) {
  for (int i = 0; i < 9; ++i) Sew();
  WalkIntoMachineBox();
  Run(0.6f);
  ASSERT_EQ(Carried(), 5);
  ASSERT_TRUE(stack->IsStackFullSignShown());

  Buy(capacity);  // 7.9 clothes: 7
  EXPECT_EQ(stack->Capacity(), 7);
  EXPECT_FALSE(stack->IsStackFullSignShown());
  Run(1.0f);
  EXPECT_EQ(Carried(), 5);  // staying in the box takes no more

  WalkUntil({0, -1}, [&] { return Position().z < 2.0f; });
  WalkIntoMachineBox();
  Run(0.5f);
  EXPECT_EQ(Carried(), 7);
  EXPECT_EQ(machineBox->ClothCount(), 2);
  EXPECT_TRUE(stack->IsStackFullSignShown());
}

// Each flight onto the stack is two legs of CollectSpeed seconds.
TEST_F(PlayerStackTest, TheCollectSpeedUpgradeShortensEveryFlight) {
  auto landed = [](ClothController* cloth) {
    return glm::distance(cloth->transform().LocalPosition(), glm::vec3(0.02f, 0.0f, 0.7f)) < 1e-3f;
  };
  // Walks in until the next cloth is picked up and tells how long its flight takes.
  auto flightOfNextCloth = [&] {
    const int before = Carried();
    for (int i = 0; i < 300 && Carried() == before; ++i) Hold({0, 1});
    Lift();
    ClothController* cloth = stack->StackedClothList().back().Get();
    const double pickedAt = engine::Time::GameTimeAsDouble() - kFrame;
    for (int i = 0; i < 120 && !landed(cloth); ++i) loop.RunFrame(kFrame);
    return engine::Time::GameTimeAsDouble() - pickedAt;
  };
  Sew();
  EXPECT_NEAR(flightOfNextCloth(), 0.4, 2 * kFrame);
  WalkUntil({0, -1}, [&] { return Position().z < 2.0f; });

  Buy(speed);
  EXPECT_FLOAT_EQ(stack->CollectSpeed(), 0.1f);
  Sew();
  EXPECT_NEAR(flightOfNextCloth(), 0.2, 2 * kFrame);
}

TEST_F(PlayerStackTest, TheAvatarsUpgradesComeFromTheSavedLevels) {
  struct Case {
    int capacityLevel, speedLevel;
    int capacity;
    float collectSpeed;
  };
  const Case cases[] = {{0, 0, 5, 0.2f}, {1, 1, 7, 0.1f}, {2, 0, 10, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacityLevel);
    saves->ResetUpgradeLevelByUpgradeType(UpgradeType::PlayerCapacity, Enums::ObjectName::Player);
    saves->ResetUpgradeLevelByUpgradeType(UpgradeType::PlayerCollectSpeed,
                                          Enums::ObjectName::Player);
    if (c.capacityLevel > 0) capacity->Apply(Enums::ObjectName::Player, c.capacityLevel);
    if (c.speedLevel > 0) speed->Apply(Enums::ObjectName::Player, c.speedLevel);
    playerUpgrades->CheckUpgrades();
    EXPECT_EQ(playerUpgrades->Capacity(), c.capacity);
    EXPECT_FLOAT_EQ(playerUpgrades->CollectSpeed(), c.collectSpeed);
  }
}

// A saved level beyond a (remotely shortened) value list keeps the value in use.
TEST_F(PlayerStackTest, ASavedLevelWithoutAValueKeepsTheCapacityInUse) {
  capacity->Apply(Enums::ObjectName::Player, 1);
  playerUpgrades->CheckUpgrades();
  ASSERT_EQ(playerUpgrades->Capacity(), 7);
  capacity->upgradeValues = {5};
  capacity->Apply(Enums::ObjectName::Player, 1);
  playerUpgrades->CheckUpgrades();
  EXPECT_EQ(playerUpgrades->CapacityLevel(), 2);
  EXPECT_EQ(playerUpgrades->Capacity(), 7);
}

// ---- The boss box -----------------------------------------------------------------------------

// Picks up (T-shirt, pants, T-shirt) from the bottom up: the box is filled in the reverse order.
class PlayerStackBossTest : public PlayerStackTest {
 protected:
  void Carry(std::vector<std::pair<Enums::ClothType, std::vector<Color>>> bottomToTop) {
    for (auto it = bottomToTop.rbegin(); it != bottomToTop.rend(); ++it) Sew(it->first, it->second);
    WalkIntoMachineBox();
    Run(0.5f);
    ASSERT_EQ(Carried(), static_cast<int>(bottomToTop.size()));
    WalkBackToTheMiddle();
    Run(0.5f);
  }
};

TEST_F(PlayerStackBossTest, HandsOverTheWantedKindFromTheTopSkippingTheRestWithoutWaiting) {
  bossBox->desiredValue = 5;
  Carry({{Enums::ClothType::Tshirt, {Color::Red}},
         {Enums::ClothType::Pant, {Color::Red}},
         {Enums::ClothType::Tshirt, {Color::Red}}});
  const auto carried = stack->StackedClothList();
  WalkIntoBossBox();
  // The top T-shirt at once, the pants skipped, the bottom T-shirt 0.1 s later.
  Run(0.1f + kFrame);
  EXPECT_EQ(bossBox->ClothCount(), 2);
  EXPECT_EQ(bossBox->clothList[0].Get(), carried[2].Get());
  EXPECT_EQ(bossBox->clothList[1].Get(), carried[0].Get());
  EXPECT_EQ(bossBox->CollectedMaterials(), 2);
  ASSERT_EQ(Carried(), 1);
  EXPECT_EQ(stack->StackedClothList()[0].Get(), carried[1].Get());

  // The pants moved down into the bottom slot, showing there; nothing shows above them.
  EXPECT_EQ(carried[1]->transform().Parent(), &stack->clothList[0]->transform());
  EXPECT_TRUE(Slot(0)->Enabled());
  EXPECT_EQ(Slot(0)->sharedMaterial().get(), Look(carried[1].Get()));
  EXPECT_EQ(SlotsShown(), 1);

  // The next pick-up goes on top of the pants.
  WalkBackToTheMiddle();
  ClothController* next = Sew();
  WalkIntoMachineBox();
  Run(0.2f);
  ASSERT_EQ(Carried(), 2);
  EXPECT_EQ(next->transform().Parent(), &stack->clothList[1]->transform());
  EXPECT_EQ(SlotsShown(), 2);
}

TEST_F(PlayerStackBossTest, AFullMissionStopsTheHandOverAndTheRestStaysCarried) {
  bossBox->desiredValue = 1;
  Carry({{Enums::ClothType::Tshirt, {Color::Red}},
         {Enums::ClothType::Tshirt, {Color::Red}},
         {Enums::ClothType::Tshirt, {Color::Red}}});
  WalkIntoBossBox();
  Run(1.0f);
  EXPECT_EQ(bossBox->ClothCount(), 1);
  EXPECT_EQ(Carried(), 2);
  EXPECT_EQ(SlotsShown(), 2);
  EXPECT_TRUE(Holding());
}

class PlayerStackColoredBossTest : public PlayerStackBossTest {
 protected:
  void SetUp() override {
    colored = true;
    PlayerStackBossTest::SetUp();
  }
};

TEST_F(PlayerStackColoredBossTest, ARightKindInOtherColoursStaysOnTheStack) {
  bossBox->desiredValue = 5;
  Carry({{Enums::ClothType::Tshirt, {Color::Red}},
         {Enums::ClothType::Tshirt, {Color::Blue}},
         {Enums::ClothType::Tshirt, {Color::Red, Color::Blue}}});
  const auto carried = stack->StackedClothList();
  WalkIntoBossBox();
  Run(1.0f);
  ASSERT_EQ(bossBox->ClothCount(), 1);
  EXPECT_EQ(bossBox->clothList[0].Get(), carried[0].Get());
  EXPECT_EQ(Carried(), 2);
  EXPECT_EQ(SlotsShown(), 2);
}
