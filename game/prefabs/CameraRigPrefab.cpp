#include "game/prefabs/CameraRigPrefab.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "game/level/FollowCameraFraming.h"

namespace game {

void CameraRigPrefab::FloorBounds(const LevelDefinition& level, glm::vec2& min, glm::vec2& max) {
  min = level.floorCenter - level.floorSize * 0.5f;
  max = level.floorCenter + level.floorSize * 0.5f;
  if (level.walls.empty()) return;
  min = glm::vec2(1e9f);
  max = glm::vec2(-1e9f);
  for (const LevelDefinition::Wall& wall : level.walls) {
    min = glm::min(min, glm::min(wall.from, wall.to));
    max = glm::max(max, glm::max(wall.from, wall.to));
  }
}

engine::GameObject* CameraRigPrefab::Build(const LevelDefinition& level,
                                           engine::Transform* follow) {
  const LevelDefinition::CameraView& view = level.camera;
  engine::GameObject* main = engine::GameObject::Create("Main Camera");
  main->SetTag("MainCamera");
  auto* camera = main->AddComponent<engine::Camera>();
  camera->fieldOfView = view.fieldOfView;
  camera->backgroundColor = view.background;
  camera->farClipPlane = 250.0f;  // the renderer's fog begins at 15 % of it
  // No fitting to the screen's width here: the follow camera frames itself for the screen
  // (closer on a portrait one), an area's camera asks for a landscape width of its own.
  camera->fitAspect = 0.0f;
  main->AddComponent<engine::CameraBrain>()->defaultBlend = 1.2f;

  engine::GameObject* rig = engine::GameObject::Create("FollowCamera");
  rig->transform().SetEulerAngles({view.pitch, 0.0f, 0.0f});
  auto* virtualCamera = rig->AddComponent<engine::VirtualCamera>();
  virtualCamera->priority = kFollowPriority;
  virtualCamera->fieldOfView = view.fieldOfView;
  // The framing moves the rig itself (the camera follows no transform of its own).
  auto* framing = rig->AddComponent<FollowCameraFraming>();
  framing->follow = follow;
  framing->lens.rotation = rig->transform().Rotation();
  framing->lens.distance = view.distance;
  framing->lens.fieldOfView = view.fieldOfView;
  FloorBounds(level, framing->bounds.min, framing->bounds.max);
  framing->Update();
  // Start the main camera where the follow camera is, so the first frame needs no blend.
  main->transform().SetPositionAndRotation(rig->transform().Position(),
                                           rig->transform().Rotation());
  return rig;
}

}  // namespace game
