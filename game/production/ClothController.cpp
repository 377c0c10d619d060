/*
 * Handles the look and the drop of one garment through use and reuse. Enabling it finds the
 * garment's renderer and sets the starting pattern and logo; FinishSewing completes the pattern
 * and flies the cloth along its waypoints into a box; disabling it resets pose and material
 * values. The pattern is driven by shader values on the material ClothMaterial returns, so
 * OnEnable, which finds the renderer, has to come before those writes.
 */
#include "game/production/ClothController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/production/ClothBox.h"

namespace game {

const std::uint32_t ClothController::kDropId = engine::Animator::StringToHash("Drop");

engine::Material* ClothController::ClothMaterial() const {
  engine::MeshRenderer* mesh = _skinnedMeshRenderer.Get();
  if (!mesh) return nullptr;
  // Written through the shared material, so every part of the garment shows the change.
  if (mesh->sharedMaterial() && !mesh->HasOwnMaterial()) return mesh->sharedMaterial().get();
  return &mesh->material();
}

engine::Animator* ClothController::GarmentAnimator() const {
  engine::GameObject* main = mainCloth.Get();
  return main ? main->GetComponent<engine::Animator>() : nullptr;
}

void ClothController::OnEnable() {
  engine::GameObject* main = mainCloth.Get();
  // Found first, because without a renderer ClothMaterial returns null and the material writes
  // below are skipped.
  _skinnedMeshRenderer = main ? main->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
  if (engine::Material* mat = ClothMaterial()) {
    mat->SetFloat("_tile", initialTile);
    mat->SetTexture("_logo", initialAlpha);
  }
  if (engine::Animator* animator = GarmentAnimator()) animator->SetEnabled(true);
  if (main) main->SetActive(true);
  if (engine::GameObject* badge = logoBadge.Get()) badge->SetActive(false);
  logo.clear();
  // Two clothes with the same colours in a different order end up with equal lists.
  std::sort(ropeColorTypeList.begin(), ropeColorTypeList.end());
}

void ClothController::OnDisable() {
  if (engine::Animator* animator = GarmentAnimator()) animator->SetEnabled(false);
  // Back to the pose and look of an unsewn cloth, ready for the next machine.
  if (!waypoints.empty()) transform().SetPosition(waypoints.front());
  transform().SetRotation(engine::QuatFromEuler({0.0f, 180.0f, 0.0f}));
  if (engine::GameObject* main = mainCloth.Get()) main->transform().SetLocalScale(glm::vec3(1.0f));
  if (engine::Material* mat = ClothMaterial()) {
    mat->SetTexture("_texture", "");
    mat->SetFloat("_tile", initialTile);
    mat->SetTexture("_logo", initialAlpha);
  }
}

void ClothController::ShowLogoBadge(glm::vec4 color, glm::vec4 accent) {
  engine::GameObject* badge = logoBadge.Get();
  if (!badge) return;
  // The first renderer found takes the main colour and the others the accent, so the order of the
  // badge's children decides which part is which.
  bool first = true;
  for (engine::MeshRenderer* part : badge->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    part->material().color = first ? color : accent;
    first = false;
  }
  badge->SetActive(true);
}

void ClothController::FinishSewing(float time, ClothBox& clothBox) {
  // The pattern shows complete as the garment drops, however far the needle got.
  if (engine::Material* mat = ClothMaterial()) mat->SetFloat("_tile", endTile);
  if (engine::Animator* animator = GarmentAnimator()) animator->SetTrigger(kDropId);

  engine::ObjectRef<ClothBox> box(&clothBox);
  // An empty path has to leave here, since back() on an empty vector is undefined.
  if (waypoints.empty()) {
    engine::Log::Error("ClothController: '{}' has no drop path; it lands in its box at once",
                       gameObject().Name());
    clothBox.AddNewCloth(this);
    return;
  }
  // Land on top of what the box holds now, before this cloth is counted.
  waypoints.back() += clothBox.GetIncreaseV();
  // A box holding 3 clothes with the default step of 0.06 raises the end point by 0.18. The cloth
  // joins the box's list only on landing; if the box is gone by then, the reference gives null and
  // nothing is added.
  engine::DOLocalPath(transform(), waypoints, time).SetTarget(*this).OnComplete([this, box] {
    if (ClothBox* target = box.Get()) target->AddNewCloth(this);
  });
}

void ClothController::ChangeMaterial(const engine::MaterialPtr& mat) {
  engine::GameObject* main = mainCloth.Get();
  if (!main) return;
  for (engine::MeshRenderer* part : main->GetComponentsInChildren<engine::MeshRenderer>(true))
    part->SetSharedMaterial(mat);
}

void ClothController::SetShaderSpeed(int ropeCount) {
  // A count of 0 returns without a write and keeps the present speed, whereas 1 writes 0 and stops
  // the pattern. Two ropes give 0.1 and three 0.5; another count is logged and changes nothing.
  float speed = 0.0f;
  switch (ropeCount) {
    case 0:
      return;
    case 1:
      speed = 0.0f;
      break;
    case 2:
      speed = 0.1f;
      break;
    case 3:
      speed = 0.5f;
      break;
    default:
      engine::Log::Error("Rope Count Wrong!!  RopeCount:{}", ropeCount);
      return;
  }
  if (engine::Material* mat = ClothMaterial()) mat->SetFloat("_pattern_anim_speed", speed);
}

}  // namespace game
