/*
 * Each bake gathers the floor rectangles and the scene's obstacles into a fresh geometry and hands
 * it to the world's NavigationSystem. Start bakes at once. Later requests only raise a flag, which
 * LateUpdate turns into a single bake, while a direct call to Bake runs immediately.
 */
#include "game/level/LevelNavMesh.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "game/core/EventBus.h"

namespace game {

void LevelNavMesh::OnEnable() {
  EventManager::Get<NavObstaclesChanged>().AddListener(
      engine::Delegate<>::Bind<&LevelNavMesh::RequestRebake>(this), &gameObject());
}

void LevelNavMesh::OnDisable() {
  EventManager::Get<NavObstaclesChanged>().RemoveListener(
      engine::Delegate<>::Bind<&LevelNavMesh::RequestRebake>(this), &gameObject());
}

void LevelNavMesh::Start() {
  Bake();
}

bool LevelNavMesh::Bake() {
  engine::NavMeshGeometry geometry;
  geometry.AddFloor(floorMin, floorMax);
  for (const auto& [min, max] : moreFloors) geometry.AddFloor(min, max);
  engine::NavigationSystem::AddSceneObstacles(geometry);
  std::string error;
  auto& navigation = engine::World::Current().GetSystem<engine::NavigationSystem>();
  const bool baked = navigation.Bake(geometry, {}, &error);
  if (!baked)
    engine::Log::Error("{}: the navigation mesh did not bake: {}", gameObject().Name(), error);
  _baked = _baked || baked;  // a failed rebake keeps the previous mesh
  return baked;
}

void LevelNavMesh::RequestRebake() {
  // Until a bake has succeeded, a request is dropped rather than kept for later.
  if (_baked) _rebakeDue = true;
}

void LevelNavMesh::LateUpdate() {
  if (!_rebakeDue) return;
  // Lowered before the bake, so a bake that fails is not repeated every frame but waits for the
  // next request.
  _rebakeDue = false;
  Bake();
}

void LevelNavMesh::OnDestroy() {
  // Nothing walks on a level that is gone; the next level bakes its own.
  if (_baked)
    if (auto* navigation = engine::World::Current().FindSystem<engine::NavigationSystem>())
      navigation->Clear();
}

}  // namespace game
