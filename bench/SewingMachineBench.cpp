// A production line at work: N sewing machines, each fed by one to three rollers (their ropes
// simulated), sewing cloth after cloth at speed 8 with the arm, the needle, the spools
// winding down and the garments flying into the boxes. The boxes are emptied back into the
// pools as they fill and empty spools are refilled and plugged in again, so every machine
// keeps working. Cost per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/balance/Upgrade.h"
#include "game/core/PoolManager.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/prefabs/SewingMachinePrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"

namespace {

using namespace game;

// Builds the balance data, the pools and a grid of machines with their rollers, then times frames
// of the running world. The managers and pools are set up in a batch of their own before any
// machine is built. From then on keepBusy runs ahead of each frame: it refills and reconnects
// rollers and sends surplus garments back to the pools that the machines draw from. The warm-up
// uses the same routine, so the timed frames continue a line already in motion.
constexpr float kFrame = 1.0f / 60.0f;

// The starting level counts from zero into the values: 0 picks the lone speed of 8, and 2 picks
// the last of {0, 1, 2}.
std::shared_ptr<Upgrade> MakeUpgrade(UpgradeType type, std::vector<float> values, int starting) {
  auto upgrade = std::make_shared<Upgrade>();
  upgrade->upgradeType = type;
  upgrade->upgradeValues = std::move(values);
  upgrade->startingLevel = starting;
  return upgrade;
}

void SewingMachinesAtWork(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::FrameLoop loop{world};
  BalanceValues balance;
  balance.levelRopeCostsEntriesHolder.ropeCostsEntries = {
      {1, std::vector<int>(20, 25), std::vector<int>(20, 10), std::vector<int>(20, 3)}};
  balance.levelSewingMachineValuesEntriesHolder.sewingMachineValuesEntries = {
      {1, std::vector<int>(18, 10)}};
  engine::GameObject* level = nullptr;
  PoolManager* pools = nullptr;
  {
    // Awake is held back until this scope ends, by which time the upgrades, the pool list and the
    // level number are all filled in.
    engine::LifecycleBatch batch;
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<GameDataManager>(balance);
    auto* upgrades = managers->AddComponent<GameUpgradesManager>();
    // No save: every machine runs at its upgrades' starting levels, speed 8 and three places.
    upgrades->levelsAndUpgrades = {
        {1,
         {MakeUpgrade(UpgradeType::SewingMachineSpeed, {8.0f}, 0),
          MakeUpgrade(UpgradeType::SewingMachineRopeCapacity, {0, 1, 2}, 2)}}};
    upgrades->SetLevelUpgrades(1);
    pools = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    GarmentPrefab::AddPools(pools->pools, 4 * count);
    level = engine::GameObject::Create("Level");
    level->AddComponent<LevelUpgradesController>()->level = 1;
  }

  struct Line {
    SewingMachine* machine;
    std::vector<RollerController*> rollers;
  };
  std::vector<Line> lines(static_cast<std::size_t>(count));
  {
    engine::LifecycleBatch batch;
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(i % 6) * 5.0f;
      const float z = static_cast<float>(i / 6) * 7.0f;
      SewingMachinePrefab::Config config;
      // Names repeat after 18, the length of the machine value list, so with 24 machines the one
      // at i = 18 is named like the first.
      config.objectName = static_cast<Enums::ObjectName>(
          static_cast<int>(Enums::ObjectName::SewingMachine1) + i % 18);
      Line& line = lines[static_cast<std::size_t>(i)];
      line.machine =
          SewingMachinePrefab::Build(config, Placed{"Machine", {x, z}}, &level->transform())
              ->GetComponent<SewingMachine>();
      // Machines get one, two or three rollers in turn, which makes 12 rollers for 6 machines and
      // 48 for 24.
      for (int k = 0; k <= i % 3; ++k) {
        RollerPrefab::Config roller;
        // Steps of three keep the names within one machine distinct. For i = 7 and k = 0 the
        // offset is 21 % 20 = 1, the second roller name.
        roller.objectName = static_cast<Enums::ObjectName>(
            static_cast<int>(Enums::ObjectName::Roller1) + (3 * i + k) % 20);
        roller.roller.ropeColorType = static_cast<Pools::RopeColorType>(k);
        line.rollers.push_back(
            RollerPrefab::Build(
                roller, Placed{"Roller", {x - 1.5f + 1.5f * static_cast<float>(k), z + 3.0f}},
                &level->transform())
                ->GetComponent<RollerController>());
      }
    }
  }
  loop.RunFrames(90, kFrame);  // start-up done

  auto keepBusy = [&] {
    for (Line& line : lines) {
      for (RollerController* roller : line.rollers) {
        // A roller is left alone only while it is connected, has a target, cannot take a rope and
        // still has yarn. Failing one of these sends it through the steps below.
        if (roller->isConnect && roller->Target() != nullptr && !roller->CanTakeRope() &&
            roller->Clip() > 0.0f)
          continue;
        // Refilling comes first so that a spool paid for here can pass the yarn check below and be
        // plugged in during the same pass.
        if (roller->Clip() <= 0.0f) roller->Payment(roller->cost);
        // ConnectRope may give back null, in which case nothing is attached and the roller is
        // tried again before the next frame.
        if (roller->Clip() > 0.0f && roller->CanTakeRope())
          if (engine::Transform* yarn = line.machine->ConnectRope(roller, false))
            roller->AttachRopeToSewing(yarn, line.machine);
      }
      ClothBox* box = line.machine->GetClothBox();
      // Ten garments stay in the box: a count of 13 sends three back to the pool they came from.
      while (box->ClothCount() > 10)
        if (ClothController* cloth = box->RemoveCloth())
          pools->Despawn(cloth->poolType, &cloth->gameObject());
    }
  };
  for (int i = 0; i < 600; ++i) {
    keepBusy();
    loop.RunFrame(kFrame);
  }
  // SewnCount includes the garments of the 600 warm-up frames, so this total is subtracted at the
  // end to report only those sewn while timing.
  int sewnBefore = 0;
  for (const Line& line : lines) sewnBefore += line.machine->SewnCount();
  for (auto _ : state) {
    keepBusy();
    loop.RunFrame(kFrame);
  }
  int sewn = 0;
  for (const Line& line : lines) sewn += line.machine->SewnCount();
  state.counters["machines"] = count;
  state.counters["clothes"] = sewn - sewnBefore;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(SewingMachinesAtWork)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
