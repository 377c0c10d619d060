#include "game/prefabs/StagesPrefab.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/level/OpenArea.h"
#include "game/level/StageManager.h"
#include "game/level/TutorialManager.h"
#include "game/level/TutorialStep.h"
#include "game/prefabs/CameraRigPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/workers/WorkerSpawner.h"

namespace game {

namespace {

using engine::PrimitiveShape;

// Every placed object called `name` (decorations often share one). A blocker's pieces that
// were grouped count as the group.
std::vector<engine::GameObject*> AllPlaced(engine::Transform* objects, const std::string& name) {
  // The matches are gathered in a list before they are used, so a caller can reparent them without
  // upsetting this walk over the children. No match gives an empty list.
  std::vector<engine::GameObject*> found;
  for (int i = 0; i < objects->ChildCount(); ++i)
    if (objects->GetChild(i)->gameObject().Name() == name)
      found.push_back(&objects->GetChild(i)->gameObject());
  return found;
}

void BuildArea(const LevelDefinition::Area& def, std::size_t index, engine::Transform* objects,
               engine::Transform* parent, StageManager& stages) {
  engine::GameObject* area = engine::GameObject::Create("Area" + std::to_string(index), parent);
  auto* open = area->AddComponent<OpenArea>();
  for (const std::string& name : def.itemsToOpen)
    for (engine::GameObject* item : AllPlaced(objects, name)) {
      item->SetActive(false);
      open->itemsToOpen.emplace_back(item);
      // The area that opens the workers' spawner is the hiring area: opening it starts the
      // job seekers' visits.
      if (auto* spawner = item->GetComponent<WorkerSpawner>()) open->workerSpawner = spawner;
    }
  if (def.camera) {
    engine::GameObject* eye = engine::GameObject::Create("AreaCamera", &area->transform());
    const glm::vec3 from = def.camera->position;
    const glm::vec3 at{def.camera->lookAt.x, 0.0f, def.camera->lookAt.y};
    eye->transform().SetPosition(from);
    eye->transform().LookAt(at);
    auto* camera = eye->AddComponent<engine::VirtualCamera>();
    camera->priority = 0;
    camera->fieldOfView = def.camera->fieldOfView;
    // Placed for a landscape screen: a narrower one keeps the area's width in view.
    camera->fitAspect = CameraRigPrefab::kFitAspect;
    open->virtualCamera = camera;
  }
  area->SetActive(false);
  stages.areaOpen.emplace_back(open);
}

void BuildStep(const LevelDefinition::TutorialStep& def, std::size_t index,
               engine::Transform* objects, engine::Transform* parent, TutorialManager& tutorial) {
  using namespace parts;
  const std::string head = def.target.substr(0, def.target.find('/'));
  engine::GameObject* target = StagesPrefab::FindPlaced(objects, head);
  if (target && head.size() < def.target.size()) {
    const std::string rest = def.target.substr(head.size() + 1);
    if (engine::Transform* part = target->transform().Find(rest))
      target = &part->gameObject();
    else
      engine::Log::Error("tutorial[{}].target: \"{}\" has no part \"{}\"; the step points at it",
                         index, head, rest);
  }
  engine::GameObject* step = engine::GameObject::Create("Step" + std::to_string(index), parent);
  auto* look = step->AddComponent<TutorialStep>();
  look->hint = def.hint;
  if (target) look->target = &target->transform();
  engine::Transform* t = &step->transform();

  const glm::vec4 accent{1.0f, 0.62f, 0.10f, 1.0f};
  // The arrow: a big cone pointing down over a short shaft.
  engine::GameObject* arrow = Marker("Arrow", t, glm::vec3(0.0f));
  engine::GameObject* head3 =
      Part("Head", &arrow->transform(), PrimitiveShape::Cone, Mat("TutorialArrow", accent, 0.7f),
           {0.0f, 0.45f, 0.0f}, {0.95f, 0.9f, 0.95f});
  head3->transform().SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
  Part("Shaft", &arrow->transform(), PrimitiveShape::Cylinder, Mat("TutorialArrow", accent, 0.7f),
       {0.0f, 1.25f, 0.0f}, {0.38f, 0.4f, 0.38f});
  look->arrow = &arrow->transform();

  engine::GameObject* ring = Part("Ring", t, PrimitiveShape::Cylinder,
                                  Mat("TutorialRing", {1.0f, 0.7f, 0.2f, 0.45f}, 0.6f),
                                  glm::vec3(0.0f), {2.6f, 0.01f, 2.6f});
  ring->GetComponent<engine::MeshRenderer>()->castShadows = false;
  look->ring = &ring->transform();

  // The hint itself is the HUD's guide card (LevelGuide): over the floor it would fall under
  // the HUD or off the screen's edge.

  // The way there: a flat arrow a step ahead of the avatar's feet.
  engine::GameObject* pointer = Marker("Pointer", t, glm::vec3(0.0f));
  engine::GameObject* tip =
      Part("Tip", &pointer->transform(), PrimitiveShape::Cone, Mat("TutorialPointer", accent, 0.5f),
           {0.0f, 0.05f, 1.25f}, {0.6f, 0.7f, 0.12f});
  tip->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  tip->GetComponent<engine::MeshRenderer>()->castShadows = false;
  pointer->SetActive(false);
  look->pointer = &pointer->transform();

  step->SetActive(false);
  tutorial.tutorialList.emplace_back(step);
}

}  // namespace

// Direct children are searched before their own children, so a grouped blocker's name finds the
// group and not one of its pieces. The second pass reaches attached objects one level down; the
// first match wins, and null means none.
engine::GameObject* StagesPrefab::FindPlaced(engine::Transform* objects, const std::string& name) {
  for (int i = 0; i < objects->ChildCount(); ++i)
    if (objects->GetChild(i)->gameObject().Name() == name)
      return &objects->GetChild(i)->gameObject();
  for (int i = 0; i < objects->ChildCount(); ++i) {
    engine::Transform* placed = objects->GetChild(i);
    for (int k = 0; k < placed->ChildCount(); ++k)
      if (placed->GetChild(k)->gameObject().Name() == name)
        return &placed->GetChild(k)->gameObject();
  }
  return nullptr;
}

void StagesPrefab::Build(const LevelDefinition& level, engine::Transform* objects,
                         engine::Transform* root) {
  engine::GameObject* stagesObject = engine::GameObject::Create("Stages", root);
  auto* stages = stagesObject->AddComponent<StageManager>();
  for (std::size_t i = 0; i < level.areaOpen.size(); ++i)
    BuildArea(level.areaOpen[i], i, objects, &stagesObject->transform(), *stages);
  for (const std::string& name : level.areaClose) {
    const std::vector<engine::GameObject*> parts = AllPlaced(objects, name);
    // A single match is used as it stands. Any other count gets a group, even an empty one for no
    // match, so areaClose keeps one entry per name, in order.
    if (parts.size() == 1) {
      stages->areaClose.emplace_back(parts.front());
      continue;
    }
    // A barrier of several pieces (a fence left and right of an aisle) goes as one.
    engine::GameObject* group = engine::GameObject::Create(name, objects);
    // The group bears the pieces' shared name and takes their place among the floor's objects, so
    // later lookups by that name still work.
    for (engine::GameObject* part : parts) part->transform().SetParent(&group->transform());
    stages->areaClose.emplace_back(group);
  }

  // Only a level with steps has a tutorial: elsewhere nothing holds the rope back.
  if (level.tutorial.empty()) return;
  engine::GameObject* tutorialObject = engine::GameObject::Create("Tutorial", root);
  auto* tutorial = tutorialObject->AddComponent<TutorialManager>();
  for (std::size_t i = 0; i < level.tutorial.size(); ++i)
    BuildStep(level.tutorial[i], i, objects, &tutorialObject->transform(), *tutorial);
}

}  // namespace game
