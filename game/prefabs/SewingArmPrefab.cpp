#include "game/prefabs/SewingArmPrefab.h"

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/prefabs/PrefabParts.h"
#include "game/production/NeedleTrigger.h"
#include "game/production/RoboticArmController.h"

namespace game {

engine::GameObject* SewingArmPrefab::Build(engine::Transform* machine) {
  using namespace parts;
  using engine::PrimitiveShape;
  auto head = Mat("SewingMachineHead", colors::kMachineHead);
  auto dark = Mat("SewingMachineDark", colors::kMachineDark);
  auto stripe = Mat("SewingArmStripe", colors::kMachineBody);

  // The rail along the back, on a column at each end, above the head's highest point.
  Part("ArmColumnLeft", machine, PrimitiveShape::Box, head, {-1.15f, 1.45f, 0.62f},
       {0.16f, 1.2f, 0.16f});
  Part("ArmColumnRight", machine, PrimitiveShape::Box, head, {1.15f, 1.45f, 0.62f},
       {0.16f, 1.2f, 0.16f});
  Part("ArmRail", machine, PrimitiveShape::Box, head, {0.0f, 2.1f, 0.62f}, {2.46f, 0.14f, 0.18f});
  Part("ArmRailStripe", machine, PrimitiveShape::Box, stripe, {0.0f, 2.1f, 0.525f},
       {2.2f, 0.05f, 0.01f});

  // The head: its origin is the arm's position (rest (1, 1.7, 0.55)); the needle's tip hangs
  // just above the cloth while the arm works at height 1.7.
  engine::GameObject* arm = Marker("RoboticArm", machine, {1.0f, 1.7f, 0.55f});
  engine::Transform* a = &arm->transform();
  Part("Head", a, PrimitiveShape::Box, head, {0.0f, 0.0f, 0.0f}, {0.30f, 0.24f, 0.30f});
  Part("HeadStripe", a, PrimitiveShape::Box, stripe, {0.0f, 0.0f, -0.155f}, {0.26f, 0.06f, 0.01f});
  auto* rac = arm->AddComponent<RoboticArmController>();
  rac->animator = arm->AddComponent<engine::Animator>();

  engine::GameObject* needle = Marker("Needle", a, {0.0f, -0.4f, 0.0f});
  Part("NeedleShaft", &needle->transform(), PrimitiveShape::Cylinder, dark, glm::vec3(0.0f),
       {0.035f, 0.28f, 0.035f});
  needle->AddComponent<NeedleTrigger>();
  return arm;
}

}  // namespace game
