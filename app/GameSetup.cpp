#include "app/GameSetup.h"

#include <iostream>

#include "app/DataStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PoolManager.h"
#include "game/persistence/SaveManager.h"

namespace app {

namespace {
constexpr int kBootScene = 0;

void BuildBootScene(engine::Scene&) {
  auto* managers = engine::GameObject::Create("Managers");
  managers->AddComponent<game::SaveManager>();
  managers->AddComponent<game::PoolManager>();
}
}  // namespace

GameSetup::GameSetup(RunOptions options) : _options(std::move(options)) {}
GameSetup::~GameSetup() = default;

bool GameSetup::Boot(engine::World& world) {
  _dataDir = _options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(_options.dataDir);
  auto store = OpenDataStore(_dataDir);
  if (!store.Ok()) {
    std::cerr << "threadline: " << store.ErrorMessage() << "\n";
    return false;
  }
  _store = std::shared_ptr<engine::KeyValueStore>(std::move(*store));
  game::SaveManager::UseStore(_store, game::SaveWriter::Mode::Background);

  if (_options.seedGiven || _options.headless) engine::Random::InitState(_options.seed);
  world.Scenes().Register(kBootScene, "Boot", BuildBootScene);
  return world.Scenes().LoadSceneImmediate(kBootScene);
}

std::string GameSetup::SummarySuffix(engine::World&) const { return {}; }

}  // namespace app
