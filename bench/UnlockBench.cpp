// Wallet and pad costs: the frame of a floor of locked pads while the avatar stands on one of
// them paying in (a payment every 0.1 s, each saving twice and throwing a pooled note), against
// the same floor with the avatar standing off the pads.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/core/PoolManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/PlayerMoneyController.h"
#include "game/prefabs/MoneyNotePrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/UnlockPadPrefab.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPrice = 1'000'000'000;  // never paid off while measured

struct PadFloor {
  engine::World world;
  engine::FrameLoop loop{world};
  game::SaveManager* saves = nullptr;

  PadFloor(int pads, bool onPad) {
    engine::Log::Get().set_level(spdlog::level::off);
    engine::Services::Current().Install(
        {.keyValueStore = std::make_shared<engine::MemoryKeyValueStore>()});
    {
      engine::LifecycleBatch batch;
      Build(pads, onPad);
    }
    // After the manager has loaded (a fresh record), before the avatar's wallet starts.
    saves->state.isTutorialPassed = true;
    saves->state.currentCurrencyAmount = kPrice;
  }

  void Build(int pads, bool onPad) {
    auto* managers = engine::GameObject::Create("Managers");
    saves = managers->AddComponent<game::SaveManager>();
    game::BalanceValues balance;
    balance.unlockWait = 0.0f;
    balance.levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries = {
        {1, std::vector<int>(10, kPrice)}};
    managers->AddComponent<game::GameDataManager>(balance)->useRemoteConfigs = false;
    game::MoneyNotePrefab::AddPool(managers->AddComponent<game::PoolManager>()->pools, 20);
    engine::GameObject::Create("Joystick")->AddComponent<engine::FloatingJoystick>();
    engine::GameObject* level = engine::GameObject::Create("Level");
    level->AddComponent<game::LevelUpgradesController>()->level = 1;
    for (int i = 0; i < pads; ++i) {
      game::UnlockPadPrefab::Config config;
      config.place = {game::Enums::UnlockType::Model, static_cast<game::Enums::ObjectName>(i % 10),
                      false};
      game::UnlockPadPrefab::Build(
          config, {"Pad", {3.0f * static_cast<float>(i % 5), 3.0f * static_cast<float>(i / 5)}},
          &level->transform());
    }
    game::LevelDefinition::PlayerStart start;
    start.position = onPad ? glm::vec2(0.0f) : glm::vec2(-4.0f, -4.0f);
    game::PlayerPrefab::Build(start, &level->transform());
  }
};

void BM_PadFloorFrame(benchmark::State& state) {
  PadFloor floor(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (int i = 0; i < 60; ++i) floor.loop.RunFrame(kFrame);  // the chain is running
  game::PlayerMoneyController* wallet = game::PlayerMoneyController::Instance();
  int frames = 0;
  for (auto _ : state) {
    floor.loop.RunFrame(kFrame);
    // As if the avatar stepped off and on again every ten seconds: the step stays small, so
    // the money lasts however long the measurement runs.
    if (++frames % 600 == 0) wallet->moneyBoxValue = game::PlayerMoneyController::kFirstStep;
  }
  state.counters["paid"] = static_cast<double>(kPrice - floor.saves->state.currentCurrencyAmount);
  state.counters["stillPaying"] = floor.saves->state.currentCurrencyAmount > 0 ? 1 : 0;
}
BENCHMARK(BM_PadFloorFrame)
    ->ArgNames({"pads", "paying"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
