/*
 * Turns a level definition into live objects in two passes. The first pass turns each placement
 * into a callable prefab and gathers errors; the second runs only when that list is empty. The
 * root's manager components come first, then the floor, then the prefabs under one "Objects" node.
 * The later steps search that node to connect customers, unlock pads and stages, so they depend on
 * the prefabs having run. The avatar follows, and the camera rig last of these, because it is
 * given the avatar's transform.
 */
#include "game/boot/LevelLoader.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/content/JsonReader.h"
#include "game/level/LevelGuide.h"
#include "game/level/LevelNavMesh.h"
#include "game/persistence/SaveManager.h"
#include "game/prefabs/BossOfficePrefab.h"
#include "game/prefabs/CameraRigPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabLibrary.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/StagesPrefab.h"
#include "game/production/SewingMachineManager.h"
#include "game/shopfloor/CustomerManager.h"
#include "game/shopfloor/Model.h"
#include "game/unlocks/UnlockPlace.h"
#include "game/workers/PlayerUpgradesWorker.h"
#include "game/workers/WorkerSpawner.h"

namespace game {

namespace {

// Goes through all placements even after a bad one, so a single run reports the problems of the
// whole level. A prefab is pushed for a failed read too, so the result is fit for use only when no
// error was added.
std::vector<engine::Prefab> ReadPlacements(const LevelDefinition& level,
                                           std::vector<std::string>& errors) {
  FieldErrors f(level.file, errors);
  std::vector<engine::Prefab> prefabs;
  for (const auto& placement : level.objects)
    prefabs.push_back(PrefabLibrary::Game().Read(placement, level.upgradesLevel, f, &level));
  return prefabs;
}

void BuildFloor(const LevelDefinition& level, engine::Transform* root) {
  using namespace parts;
  using engine::PrimitiveShape;
  auto floor = Mat("Floor", level.floorColor);
  floor->SetFloat("_GridSize", 2.0f);
  const auto rects = level.FloorRects();
  // The first rectangle keeps the plain name "Floor"; the following ones become "Floor1", "Floor2"
  // and so on.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const glm::vec2 center = (rects[i].min + rects[i].max) * 0.5f;
    const glm::vec2 size = rects[i].max - rects[i].min;
    // A plane is 10 units wide at scale 1, hence the division. A rectangle from (-10, -5) to (10,
    // 15) has its centre at (0, 5) and a size of 20 by 20, so it gets scale 2 on x and z. The
    // rectangle's second coordinate becomes world z.
    engine::GameObject* plane = Part(i == 0 ? std::string("Floor") : "Floor" + std::to_string(i),
                                     root, PrimitiveShape::Plane, floor, {center.x, 0.0f, center.y},
                                     {size.x / 10.0f, 1.0f, size.y / 10.0f});
    plane->GetComponent<engine::MeshRenderer>()->castShadows = false;
  }
  // The yard round the factory, so the view never shows the sky below the floor.
  const auto bounds = level.FloorBounds();
  const glm::vec2 middle = (bounds.min + bounds.max) * 0.5f;
  // Lies 0.03 below the floor so that the two surfaces don't share a plane and flicker. Scale 30
  // makes it 300 by 300 units, centred on the bounds of the whole floor.
  engine::GameObject* yard =
      Part("Yard", root, PrimitiveShape::Plane, Mat("Yard", {0.47f, 0.52f, 0.45f, 1.0f}),
           {middle.x, -0.03f, middle.y}, {30.0f, 1.0f, 30.0f});
  yard->GetComponent<engine::MeshRenderer>()->castShadows = false;

  engine::Transform* walls = &engine::GameObject::Create("Walls", root)->transform();
  for (std::size_t i = 0; i < level.walls.size(); ++i) {
    const auto& w = level.walls[i];
    const glm::vec2 d = w.to - w.from;
    const glm::vec2 mid = (w.from + w.to) * 0.5f;
    // The box's own x runs along the wall (a yaw of θ turns +x towards −z); the thickness is
    // added to the length so that corners close.
    const float yaw = std::atan2(-d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    // A wall from (0, 0) to (4, 0) with thickness 0.5 becomes a box 4.5 long with yaw 0, reaching
    // 0.25 past each end. One from (0, 0) to (0, 4) gets yaw -90. The centre sits at half the
    // height, so the wall stands on y = 0.
    SolidBox(*Part("Wall" + std::to_string(i), walls, PrimitiveShape::Box, Mat("Wall", w.color),
                   {mid.x, w.height * 0.5f, mid.y},
                   {glm::length(d) + w.thickness, w.height, w.thickness}, yaw));
  }

  engine::Transform* obstacles = &engine::GameObject::Create("Obstacles", root)->transform();
  for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
    const auto& o = level.obstacles[i];
    const std::string name = "Obstacle" + std::to_string(i);
    // Both shapes are centred on their origin, so half the height puts the base on the floor.
    const glm::vec3 at{o.position.x, o.height * 0.5f, o.position.y};
    if (o.shape == LevelDefinition::Obstacle::Shape::Box) {
      SolidBox(*Part(name, obstacles, PrimitiveShape::Box, Mat(name, o.color), at,
                     {o.size.x, o.height, o.size.y}, o.yaw));
    } else {
      // The cylinder is 2 tall and 1 across at scale 1, so height is halved and radius doubled:
      // radius 0.5 and height 3 give the scale (1, 1.5, 1). A box takes its sizes unchanged.
      SolidCircle(*Part(name, obstacles, PrimitiveShape::Cylinder, Mat(name, o.color), at,
                        {o.radius * 2.0f, o.height * 0.5f, o.radius * 2.0f}));
    }
  }
}

}  // namespace

bool LevelLoader::Check(const LevelDefinition& level, std::vector<std::string>& errors) {
  // The caller's list may already hold errors from elsewhere; only growth during this call counts
  // against the level.
  const std::size_t before = errors.size();
  ReadPlacements(level, errors);
  return errors.size() == before;
}

engine::GameObject* LevelLoader::Build(const LevelDefinition& level,
                                       std::vector<std::string>* problems) {
  // A list of its own, so that problems the caller collected earlier can't stop this level from
  // being built.
  std::vector<std::string> errors;
  std::vector<engine::Prefab> prefabs = ReadPlacements(level, errors);
  if (!errors.empty()) {
    for (const auto& e : errors) engine::Log::Error("{}", e);
    engine::Log::Error("Level \"{}\" is not built", level.name);
    // Appended after what the caller already has, not put in its place.
    if (problems) problems->insert(problems->end(), errors.begin(), errors.end());
    return nullptr;
  }

  // The batch is a local, so it spans the rest of the function. That is what lets fields such as
  // the customers' models and the workers' spawner be filled in long after their components were
  // added.
  engine::LifecycleBatch batch;  // every object configured before its Awake
  engine::GameObject* root = engine::GameObject::Create(level.name);
  root->AddComponent<LevelUpgradesController>()->level = level.upgradesLevel;
  // The floor's machine registry, before the floor itself: rollers restoring a saved rope
  // link look their machine up in it when they start.
  root->AddComponent<SewingMachineManager>();
  // The shop's customers: wired to the models and the entrance once the floor is built.
  auto* customers = root->AddComponent<CustomerManager>();
  auto* navMesh = root->AddComponent<LevelNavMesh>();
  // Centre and size become corners: centre (0, 5) with size (20, 30) gives (-10, -10) to (10, 20).
  // The extra floor parts are converted the same way.
  navMesh->floorMin = level.floorCenter - level.floorSize * 0.5f;
  navMesh->floorMax = level.floorCenter + level.floorSize * 0.5f;
  for (const auto& part : level.floorParts)
    navMesh->moreFloors.emplace_back(part.center - part.size * 0.5f,
                                     part.center + part.size * 0.5f);
  BuildFloor(level, &root->transform());

  engine::Transform* objects =
      &engine::GameObject::Create("Objects", &root->transform())->transform();
  // Runs in the order of the level's list. The entrance search below takes the first match among
  // the children, so this order decides which entrance customers use.
  for (const engine::Prefab& prefab : prefabs) prefab(objects);
  BossOfficePrefab::WireCompletion(level, objects);
  for (Model* model : objects->gameObject().GetComponentsInChildren<Model>(true))
    customers->modelList.emplace_back(model);
  // Customers come in and leave by the first entrance of the floor.
  for (int i = 0; i < objects->ChildCount() && !customers->escapePoint; ++i)
    if (engine::Transform* door = objects->GetChild(i)->Find("EscapePoint"))
      customers->escapePoint = door;
  // The pads are gathered after the last placement, so the save manager compares its unlocks with
  // the full set of this floor. Without a save manager the step is skipped.
  if (const SaveManager* saves = SaveManager::Instance()) {
    std::vector<std::pair<Enums::UnlockType, Enums::ObjectName>> pads;
    for (const UnlockPlace* pad : objects->gameObject().GetComponentsInChildren<UnlockPlace>(true))
      pads.emplace_back(pad->unlockType, pad->objectName);
    saves->ReportUnknownUnlocks(pads);
  }
  StagesPrefab::Build(level, objects, &root->transform());

  // Built with no parent, so the avatar stands beside the level root, and the root returned here
  // does not contain it.
  engine::GameObject* avatar = PlayerPrefab::Build(level.player, nullptr, level.upgradesLevel);
  // The hired workers are the level's; the player's worker upgrades activate and tune them.
  if (auto* workers = avatar->GetComponentInChildren<PlayerUpgradesWorker>(true))
    workers->workerSpawner = objects->gameObject().GetComponentInChildren<WorkerSpawner>(true);
  CameraRigPrefab::Build(level, &avatar->transform());
  // The HUD's level badge and guide read this floor.
  root->AddComponent<LevelGuide>();
  return root;
}

}  // namespace game
