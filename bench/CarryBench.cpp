// Frame cost of the avatar carrying clothes: the avatar as the level builds it, walking circles
// by a gamepad's stick through the joystick, with N garments on its back (the whole stack moves
// with it every frame).
//   BM_CarryingFrame/N    µs per frame with N carried clothes (goal: flat in N, a few µs)
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/player/PlayerStackController.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"

namespace {

using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

void BM_CarryingFrame(benchmark::State& state) {
  const int carried = static_cast<int>(state.range(0));
  engine::World world;
  engine::FrameLoop loop{world};
  engine::Services::Of(world).Install(
      {.keyValueStore = std::make_shared<engine::MemoryKeyValueStore>()});
  auto capacity = std::make_shared<Upgrade>();
  capacity->upgradeType = UpgradeType::PlayerCapacity;
  capacity->upgradeValues = {static_cast<float>(carried)};
  PlayerStackController* stack = nullptr;
  {
    engine::LifecycleBatch batch;
    auto* upgrades = engine::GameObject::Create("Managers")->AddComponent<GameUpgradesManager>();
    upgrades->levelsAndUpgrades = {{1, {capacity}}};
    engine::GameObject::Create("Joystick")->AddComponent<engine::FloatingJoystick>();
    stack = PlayerPrefab::Build({}, nullptr, 1)->GetComponent<PlayerStackController>();
    Placed at;
    at.name = "MachineBox";
    auto* box = ClothBoxPrefab::Build({}, at, nullptr, "ClothBox")->GetComponent<ClothBox>();
    for (int i = 0; i < carried; ++i) {
      auto* garment =
          GarmentPrefab::Build(Enums::ClothType::Tshirt, Pools::Types::Tshirt, &box->transform());
      box->AddNewCloth(garment->GetComponent<ClothController>());
    }
  }
  // Standing in the box until the stack is full and every flight has landed.
  loop.RunFrames(static_cast<int>(carried * 0.1f / kFrame) + 60, kFrame);
  if (stack->StackCount() != carried) {
    state.SkipWithError("the stack did not fill");
    return;
  }
  engine::InputState& input = engine::InputState::Current();
  input.SetGamepadConnected(true);
  float angle = 0.0f;
  for (auto _ : state) {
    angle += 0.02f;
    input.SetGamepadLeftStick({std::cos(angle), std::sin(angle)});
    loop.RunFrame(kFrame);
  }
  state.counters["carried"] = static_cast<double>(stack->StackCount());
}
BENCHMARK(BM_CarryingFrame)->Arg(0)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
