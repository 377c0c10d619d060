#include "game/boot/BootScene.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/core/PoolManager.h"
#include "game/debug/DebugOptionsBoot.h"
#include "game/debug/SlowmoToggler.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/prefabs/CustomerPrefab.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/HudPrefab.h"
#include "game/prefabs/MoneyNotePrefab.h"
#include "game/prefabs/PanelsPrefab.h"
#include "game/services/AdRevenueAnalyticsManager.h"
#include "game/services/GameAndroidReviewManager.h"
#include "game/services/PerformanceManager.h"
#include "game/services/RateUsManager.h"
#include "game/services/SoundCues.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/GamepadNavigationSwitch.h"
#include "game/ui/LevelTransitionPanel.h"
#include "game/ui/UIManager.h"

namespace game {

bool BootScene::Open(engine::World& world, BootSceneSetup setup, BootSceneObjects* built) {
  // The managers find each other in the world being built, whichever was current before.
  engine::CurrentWorld scope(world);
  engine::Services::Of(world).Install(std::move(setup.services));
  world.Settings().isDebugBuild = setup.isDebugBuild;
  setup.services = {};
  auto shared = std::make_shared<const BootSceneSetup>(std::move(setup));
  auto latest = std::make_shared<BootSceneObjects>();
  world.Scenes().Register(kBuildIndex, kName,
                          [shared, latest](engine::Scene&) { *latest = Build(*shared); });
  const bool loaded = world.Scenes().LoadSceneImmediate(kBuildIndex);
  if (built) *built = *latest;
  return loaded;
}

BootSceneObjects BootScene::Build(const BootSceneSetup& setup) {
  BootSceneObjects out;
  // One object per manager; a duplicate (the boot scene loaded again) removes itself.
  out.saves = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
  out.saves->writeMode = setup.saveWriteMode;
  auto* pools = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
  GarmentPrefab::AddPools(pools->pools);
  MoneyNotePrefab::AddPool(pools->pools);
  CustomerPrefab::AddPool(pools->pools);
  out.data =
      engine::GameObject::Create("GameDataManager")->AddComponent<GameDataManager>(setup.balance);
  out.data->useRemoteConfigs = setup.useRemoteConfigs;
  out.data->pricedPads = setup.pricedPads;
  out.data->bossDemandNeeds = setup.bossDemandNeeds;
  // Holds every level's set, so it outlives the level scenes too.
  engine::GameObject* upgrades = engine::GameObject::Create("GameUpgradesManager");
  out.upgrades = upgrades->AddComponent<GameUpgradesManager>();
  out.upgrades->levelsAndUpgrades = setup.upgradeSets;
  engine::DontDestroyOnLoad(upgrades);
  // The gamepad steers the avatar, or a pop-up's buttons while one is open.
  engine::GameObject* navigation = engine::GameObject::Create("GamepadNavigation");
  navigation->AddComponent<GamepadNavigationSwitch>();
  engine::DontDestroyOnLoad(navigation);
  // The panel manager and its panels (upgrade stations, offers); the game panel and the fade
  // are wired in below.
  out.ui = PanelsPrefab::Build();
  engine::DontDestroyOnLoad(&out.ui->gameObject());

  engine::GameObject* levels = engine::GameObject::Create("LevelManager");
  out.levels = levels->AddComponent<LevelManager>();
  out.levels->levelOrder = setup.levelOrder;
  out.levels->useWithScenes = setup.useWithScenes;
  out.levels->returnToStartWhenGameFinished = setup.returnToStartWhenGameFinished;
  out.levels->excludedLevelIDsAfterGameFinished = setup.excludedLevelIDsAfterGameFinished;
  out.levels->SetStartWithStartLevel(setup.startWithStartLevel, setup.startLevelID);
  if (!setup.useWithScenes) {
    // The levels side by side under the manager, which activates the current one.
    engine::DontDestroyOnLoad(levels);
    for (const LevelOrderIndex& entry : setup.levelOrder) {
      engine::GameObject* go = engine::GameObject::Create(entry.LevelName, &levels->transform());
      out.levelObjects.push_back(go->AddComponent<Level>());
      out.levelObjects.back()->SetLevelID(entry.LevelID);
    }
  }

  // The advertising manager over the world's ad mediation wrapper (it survives loads; a
  // second one removes itself).
  engine::GameObject::Create("GameAdvertisementManager")
      ->AddComponent<TundrelAdvertisementManager>();
  // The reporting beside it (ad revenue to analytics) and the rating prompt with its review
  // flow; each keeps its own object across scene loads.
  engine::GameObject::Create("AdRevenueAnalyticsManager")
      ->AddComponent<AdRevenueAnalyticsManager>();
  engine::GameObject::Create("RateUsManager")->AddComponent<RateUsManager>();
  engine::GameObject::Create("GameAndroidReviewManager")->AddComponent<GameAndroidReviewManager>();
  // The game's sound (it stays silent and idle in a world without a mixer).
  engine::GameObject::Create("SoundCues")->AddComponent<SoundCues>();

  out.gameManager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // After the game manager: both set the frame pacing on the first frame, and the device
  // profile's frame rate is the one that stays.
  engine::GameObject* performance = engine::GameObject::Create("PerformanceManager");
  performance->AddComponent<PerformanceManager>();
  engine::DontDestroyOnLoad(performance);
  // The slow-motion switch the debug options panel offers, and the panel's start.
  engine::GameObject* slowmo = engine::GameObject::Create("SlowmoToggler");
  slowmo->AddComponent<SlowmoToggler>();
  slowmo->AddComponent<DebugOptionsBoot>();
  engine::DontDestroyOnLoad(slowmo);
  GamePanel* gamePanel = nullptr;
  if (setup.withHud) {
    // The HUD lives with the managers: one joystick for every level.
    out.hud = HudPrefab::Build();
    engine::DontDestroyOnLoad(out.hud);
    gamePanel = out.hud->GetComponentInChildren<GamePanel>(true);
  }
  // The fade between levels is part of the level change, HUD or not.
  LevelTransitionPanel* transition = HudPrefab::BuildTransitionPanel(gamePanel);
  engine::DontDestroyOnLoad(&transition->gameObject());
  out.ui->gamePanel = gamePanel;
  out.ui->transitionPanel = transition;
  return out;
}

}  // namespace game
