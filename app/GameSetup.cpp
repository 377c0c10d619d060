#include "app/GameSetup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PoolManager.h"

namespace app {

namespace {
constexpr int kBootScene = 0;

void BuildBootScene(engine::Scene&) {
  auto* managers = engine::GameObject::Create("Managers");
  managers->AddComponent<game::PoolManager>();
}
}  // namespace

GameSetup::GameSetup(RunOptions options) : _options(std::move(options)) {}
GameSetup::~GameSetup() = default;

bool GameSetup::Boot(engine::World& world) {
  if (_options.seedGiven || _options.headless) engine::Random::InitState(_options.seed);
  world.Scenes().Register(kBootScene, "Boot", BuildBootScene);
  return world.Scenes().LoadSceneImmediate(kBootScene);
}

std::string GameSetup::SummarySuffix(engine::World&) const { return {}; }

}  // namespace app
