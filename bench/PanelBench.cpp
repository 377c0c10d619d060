// Panels: opening a station's panel (its entries built afresh, as each opening does) and going
// back, a frame at a time; and a frame of the interface (layout, hit test) with the panel open.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/persistence/SaveManager.h"
#include "game/prefabs/PanelsPrefab.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace {

// Times a station's upgrade panel in a complete small interface: PanelScreen sets up the store,
// the managers, one level's upgrades, the panels and a machine to upgrade. Open shows the panel
// and fills it for that machine, and Frame runs the whole frame loop once. One benchmark repeats
// opening and going back, the other keeps the panel open and times frames alone.
constexpr float kFrame = 1.0f / 60.0f;

class Machine : public game::UpgradableObject {
 public:
  // Does nothing, so no reaction of a real machine to upgrades enters the timings.
  void CheckUpgrades() override {}
};

struct PanelScreen {
  engine::World world;
  // Holds a reference to world, so it must stay declared after it: built later, destroyed first.
  engine::FrameLoop loop{world};
  game::UIManager* ui = nullptr;
  Machine* machine = nullptr;

  PanelScreen() {
    engine::Log::Get().set_level(spdlog::level::off);
    // Installed before the managers are added, so the store is in place from their start; it keeps
    // data in memory, not on disk.
    engine::Services::Current().Install(
        {.keyValueStore = std::make_shared<engine::MemoryKeyValueStore>()});
    auto* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<game::SaveManager>()->state.currentCurrencyAmount = 1000;
    auto* upgrades = managers->AddComponent<game::GameUpgradesManager>();
    std::vector<std::shared_ptr<game::Upgrade>> set;
    for (auto type :
         {game::UpgradeType::SewingMachineSpeed, game::UpgradeType::SewingMachineRopeCapacity}) {
      auto u = std::make_shared<game::Upgrade>();
      u->upgradeType = type;
      u->upgradeName = "SPEED";
      u->upgradeCosts = {80, 200};
      u->upgradeCostsAd = {1, 1};
      u->upgradeValues = {5, 6, 7};
      set.push_back(u);
    }
    upgrades->levelsAndUpgrades = {{1, set}};
    // Selects the set stored under key 1, so the line above must fill the map first.
    upgrades->SetLevelUpgrades(1);
    ui = game::PanelsPrefab::Build();
    machine = engine::GameObject::Create("Machine")->AddComponent<Machine>();
    machine->objectName = game::Enums::ObjectName::SewingMachine1;
    Frame();
  }
  void Frame() {
    loop.RunFrame(kFrame, [](engine::InputState& in) { in.SetScreenSize({1920.0f, 1080.0f}); });
  }
  void Open() {
    ui->ShowPanel(game::Panel::Type::UpgradeSewing);
    // ShowPanel has to come first: the container is reached through whichever panel is current.
    ui->GetCurrentPanelAsPanelUpgrade()->GetUpgradesContainer()->Initialize(machine);
  }
};

void BM_OpenAndCloseStationPanel(benchmark::State& state) {
  PanelScreen screen;
  // One iteration spans two frames, one with the panel open and one after going back.
  for (auto _ : state) {
    screen.Open();
    screen.Frame();
    screen.ui->ReturnToPreviousPanel();
    screen.Frame();  // the entries of this opening are freed at the next one's frame end
  }
}
BENCHMARK(BM_OpenAndCloseStationPanel)->Unit(benchmark::kMicrosecond);

void BM_FrameWithStationPanelOpen(benchmark::State& state) {
  PanelScreen screen;
  screen.Open();
  screen.Frame();
  for (auto _ : state) screen.Frame();
}
BENCHMARK(BM_FrameWithStationPanelOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
