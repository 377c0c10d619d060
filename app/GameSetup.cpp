#include "app/GameSetup.h"

#include <fmt/format.h>

#include <iostream>

#include "app/DataStore.h"
#include "app/tools/ExportTools.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/UpgradeSaveBridge.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/content/LevelCatalog.h"
#include "game/content/LevelLoader.h"
#include "game/core/GameManager.h"
#include "game/core/LevelFlowHooks.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/prefabs/HudPrefab.h"
#include "game/services/JsonFileRemoteConfig.h"
#include "game/services/JsonLinesAnalyticsSink.h"
#include "game/services/RemoteConfig.h"
#include "game/services/Tundrel.h"
#include "game/ui/LevelFlowUi.h"

namespace app {

namespace {
constexpr int kBootScene = 0;
}  // namespace

// The process-wide services this run installed, and what was there before.
struct GameSetup::Services {
  std::shared_ptr<game::RemoteConfigSource> previousRemote;
  std::shared_ptr<game::AnalyticsSink> previousSink;
  bool installed = false;
  ~Services() {
    if (!installed) return;
    game::RemoteConfig::SetSource(std::move(previousRemote));
    game::Tundrel::SetSink(std::move(previousSink));
  }
};

GameSetup::GameSetup(RunOptions options)
    : _options(std::move(options)), _services(std::make_unique<Services>()) {}
GameSetup::~GameSetup() = default;

bool GameSetup::Boot(engine::World& world) {
  _dataDir = _options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(_options.dataDir);
  auto store = OpenDataStore(_dataDir);
  if (!store.Ok()) {
    std::cerr << "threadline: " << store.ErrorMessage() << "\n";
    return false;
  }
  _store = std::shared_ptr<engine::KeyValueStore>(std::move(*store));

  const std::filesystem::path content = _options.contentDir.empty()
                                            ? DefaultContentDir()
                                            : std::filesystem::path(_options.contentDir);
  auto balance = game::BalanceFile::Load(game::BalanceFile::PathIn(content));
  if (!balance.values) {
    std::cerr << "threadline: " << balance.error << "\n";
    return false;
  }
  auto upgradeSets = game::UpgradeSetFile::LoadFolder(game::UpgradeSetFile::FolderIn(content));
  if (!upgradeSets.sets) {
    std::cerr << "threadline: " << upgradeSets.error << "\n";
    return false;
  }

  std::vector<std::string> levelErrors;
  auto catalog = game::LevelCatalog::Load(content, levelErrors);
  if (!catalog) {
    for (const auto& e : levelErrors) std::cerr << "threadline: " << e << "\n";
    return false;
  }

  std::shared_ptr<game::RemoteConfigSource> remote;
  if (!_options.remoteConfig.empty())
    remote = std::make_shared<game::JsonFileRemoteConfig>(_options.remoteConfig);
  _services->previousRemote = game::RemoteConfig::SetSource(remote);
  _services->previousSink = game::Tundrel::SetSink(std::make_shared<game::JsonLinesAnalyticsSink>(
      _dataDir / game::JsonLinesAnalyticsSink::kFileName));
  _services->installed = true;
  game::SaveManager::UseStore(_store, game::SaveWriter::Mode::Background);
  game::InstallUpgradeSaveBridge();

  if (_options.seedGiven || _options.headless) engine::Random::InitState(_options.seed);
  auto levels = std::make_shared<game::LevelCatalog>(std::move(*catalog));
  for (const auto& entry : levels->levels) {
    world.Scenes().Register(entry.index.LevelID, entry.index.LevelName,
                            [levels, id = entry.index.LevelID](engine::Scene&) {
                              game::LevelLoader::Build(levels->Find(id)->definition);
                            });
  }
  world.Scenes().Register(
      kBootScene, "Boot",
      [values = *balance.values, sets = *upgradeSets.sets, levels](engine::Scene&) {
        // The managers that live for the whole run, one object each (a
        // duplicate removes its own object).
        engine::GameObject::Create("SaveManager")->AddComponent<game::SaveManager>();
        engine::GameObject::Create("PoolManager")->AddComponent<game::PoolManager>();
        engine::GameObject::Create("GameDataManager")->AddComponent<game::GameDataManager>(values);
        // Holds every level's set, so it outlives the level scenes too.
        auto* upgrades = engine::GameObject::Create("GameUpgradesManager");
        upgrades->AddComponent<game::GameUpgradesManager>()->levelsAndUpgrades = sets;
        engine::DontDestroyOnLoad(upgrades);
        auto* ui = engine::GameObject::Create("UIManager");
        ui->AddComponent<game::LevelFlowUi>();
        engine::DontDestroyOnLoad(ui);
        auto* levelManager =
            engine::GameObject::Create("LevelManager")->AddComponent<game::LevelManager>();
        levelManager->levelOrder = levels->LevelOrder();
        levelManager->useWithScenes = levels->useWithScenes;
        levelManager->returnToStartWhenGameFinished = levels->returnToStartWhenGameFinished;
        levelManager->excludedLevelIDsAfterGameFinished = levels->excludedLevelIDsAfterGameFinished;
        engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        // The HUD lives with the managers: one joystick for every level.
        engine::DontDestroyOnLoad(game::HudPrefab::Build());
      });
  // The level change locks and frees whichever avatar the current level has.
  game::LevelFlowHooks::Current().canMove = [](bool value) {
    if (game::Player* player = game::Player::Instance())
      if (game::PlayerJoystickMovement* movement = player->PlayerJoystickMovement())
        movement->CanMove(value);
  };
  game::PlayerJoystickMovement::debugKeysEnabled = _options.debug;
  return world.Scenes().LoadSceneImmediate(kBootScene);
}

std::string GameSetup::SummarySuffix(engine::World&) const {
  std::string out;
  if (auto* levels = game::LevelManager::Instance())
    out += fmt::format(" level={}", levels->CurrentLevelID());
  if (auto* save = game::SaveManager::Instance())
    out += fmt::format(" levelCounter={} money={}", save->state.levelCounter,
                       save->state.currentCurrencyAmount);
  return out;
}

}  // namespace app
