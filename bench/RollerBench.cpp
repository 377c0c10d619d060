// Rollers feeding machines: the frame cost of N rollers whose ropes hang on machines while
// each spool winds down cloth after cloth (clip tween, yarn guide, rope step), refilled when
// empty. The machines are the stand-ins that only hold the rope places.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"

namespace {

// Lays out roller and machine pairs on a grid in a world of their own and times whole frames of
// that world. Setup, start-up and a warm-up stay outside the timed loop. The feed lambda runs
// before each warm-up and timed frame and starts the next wind-down on every roller whose last one
// has ended, so the measured frames have spools turning in them.
constexpr float kFrame = 1.0f / 60.0f;

void RollersFeedingMachines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::FrameLoop loop{world};
  game::BalanceValues balance;
  balance.levelRopeCostsEntriesHolder.ropeCostsEntries = {
      {1, std::vector<int>(20, 25), std::vector<int>(20, 10), std::vector<int>(20, 3)}};
  engine::GameObject* managers = engine::GameObject::Create("Managers");
  managers->AddComponent<game::GameDataManager>(balance);
  managers->AddComponent<game::GameUpgradesManager>()->levelsAndUpgrades = {{1, {}}};
  engine::GameObject* level = engine::GameObject::Create("Level");
  level->AddComponent<game::LevelUpgradesController>()->level = 1;

  struct Line {
    game::RollerController* roller;
    game::SewingMachine* machine;
    game::SewingMachine::Rope place;
  };
  std::vector<Line> lines(static_cast<std::size_t>(count));
  {
    // Awake waits until the batch closes, so each machine already has its speed of 1.5 by then.
    engine::LifecycleBatch batch;
    for (int i = 0; i < count; ++i) {
      game::RollerPrefab::Config config;
      // Names wrap after 20, the length of the cost lists above, so in the run of 24 the roller at
      // i = 20 shares the name of the one at i = 0.
      config.objectName = static_cast<game::Enums::ObjectName>(
          static_cast<int>(game::Enums::ObjectName::Roller1) + i % 20);
      // Six to a row: i = 7 stands at x = 3, z = 6, and its machine at x = 4.5, z = 8.5.
      game::Placed placed{"Roller",
                          {static_cast<float>(i % 6) * 3.0f, static_cast<float>(i / 6) * 6.0f}};
      lines[static_cast<std::size_t>(i)].roller =
          game::RollerPrefab::Build(config, placed, &level->transform())
              ->GetComponent<game::RollerController>();
      auto* machine = engine::GameObject::Create("Machine", &level->transform());
      machine->transform().SetPosition(
          {static_cast<float>(i % 6) * 3.0f + 1.5f, 0.9f, static_cast<float>(i / 6) * 6.0f + 2.5f});
      lines[static_cast<std::size_t>(i)].machine = machine->AddComponent<game::SewingMachine>();
      lines[static_cast<std::size_t>(i)].machine->speed = 1.5f;
    }
  }
  loop.RunFrames(90, kFrame);  // start-up done
  for (Line& line : lines)
    line.roller->AttachRopeToSewing(&line.machine->transform(), line.machine);

  auto feed = [&] {
    for (Line& line : lines) {
      if (line.roller->SplineTween().IsActive()) continue;
      // The whole cost is paid before the rope is attached again, so the wind-down below starts
      // from a filled spool.
      if (line.roller->Clip() <= 0.0f) {
        line.roller->Payment(line.roller->cost);
        line.roller->AttachRopeToSewing(&line.machine->transform(), line.machine);
      }
      // A cloth's consumption at speed 1.5 (36 / speed), shortened so spools turn over.
      line.roller->SplineReducer(line.machine, line.place, 1, 2.0f);
    }
  };
  // 120 frames make 2 s, the length given to SplineReducer, so the first wind-downs are untimed.
  for (int i = 0; i < 120; ++i) {
    feed();
    loop.RunFrame(kFrame);
  }
  for (auto _ : state) {
    feed();
    loop.RunFrame(kFrame);
  }
  state.counters["rollers"] = count;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RollersFeedingMachines)->Arg(1)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
