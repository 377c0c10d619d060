#include "game/prefabs/CameraRigPrefab.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/GameObject.h"

namespace game {

engine::GameObject* CameraRigPrefab::Build(const LevelDefinition::CameraView& view,
                                           engine::Transform* follow) {
  engine::GameObject* main = engine::GameObject::Create("Main Camera");
  main->SetTag("MainCamera");
  auto* camera = main->AddComponent<engine::Camera>();
  camera->fieldOfView = view.fieldOfView;
  camera->backgroundColor = view.background;
  camera->farClipPlane = 250.0f;  // the renderer's fog begins at 15 % of it
  // The levels are laid out for a landscape screen: a narrower (or portrait) window keeps
  // the floor's width in view rather than cutting its sides off.
  camera->fitAspect = kFitAspect;
  main->AddComponent<engine::CameraBrain>()->defaultBlend = 1.2f;

  engine::GameObject* rig = engine::GameObject::Create("FollowCamera");
  rig->transform().SetEulerAngles({view.pitch, 0.0f, 0.0f});
  auto* virtualCamera = rig->AddComponent<engine::VirtualCamera>();
  virtualCamera->priority = kFollowPriority;
  virtualCamera->fieldOfView = view.fieldOfView;
  virtualCamera->follow = follow;
  // Aim at the avatar's chest, not its feet.
  const glm::vec3 forward = rig->transform().Forward();
  virtualCamera->followOffset = -forward * view.distance + glm::vec3(0.0f, 0.9f, 0.0f);
  if (follow) rig->transform().SetPosition(follow->Position() + virtualCamera->followOffset);
  // Start the main camera where the follow camera is, so the first frame needs no blend.
  main->transform().SetPositionAndRotation(rig->transform().Position(),
                                           rig->transform().Rotation());
  return rig;
}

}  // namespace game
