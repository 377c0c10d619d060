/*
 * Keeps scene builders by build index and swaps the active scene for a freshly built one.
 * LoadScene only records the index; ProcessPendingLoad passes it on to LoadSceneImmediate, which
 * destroys the old objects, replaces the scene, runs the builder and then calls onSceneLoaded.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!go.transform().Parent() && go.GetScene() == this) roots.push_back(&go);
  });
  return roots;
}

SceneManager::SceneManager(World& world)
    : _world(world),
      _persistent(std::make_unique<Scene>(-1, "DontDestroyOnLoad", true)),
      _active(std::make_unique<Scene>(-1, "Untitled", false)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  _definitions[buildIndex] = Definition{std::move(name), std::move(builder)};
}

int SceneManager::SceneCountInBuildSettings() const {
  // The map is sorted, so its last key is the highest: indices 0 and 4 alone give 5, gaps
  // included.
  return _definitions.empty() ? 0 : _definitions.rbegin()->first + 1;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!IsRegistered(buildIndex)) {
    Log::Error("Scene with build index {} is not in the build", buildIndex);
    return false;
  }
  // A second request before the load replaces the first.
  _pending = buildIndex;
  return true;
}

bool SceneManager::LoadSceneImmediate(int buildIndex) {
  auto it = _definitions.find(buildIndex);
  if (it == _definitions.end()) {
    Log::Error("Scene with build index {} is not in the build", buildIndex);
    return false;
  }
  _world.DestroySceneObjects(_persistent.get());
  _retired = std::move(_active);
  _active = std::make_unique<Scene>(buildIndex, it->second.name, false);
  _retired.reset();
  {
    LifecycleBatch batch;
    _building = _active.get();
    it->second.builder(*_active);
    _building = nullptr;
  }
  if (onSceneLoaded) onSceneLoaded(buildIndex);
  return true;
}

void SceneManager::ProcessPendingLoad() {
  if (_pending < 0) return;
  const int index = _pending;
  // Cleared before loading, so a LoadScene call made by the builder or by onSceneLoaded stays
  // pending for the next call.
  _pending = -1;
  LoadSceneImmediate(index);
}

}  // namespace engine
