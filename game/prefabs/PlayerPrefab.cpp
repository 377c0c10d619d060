#include "game/prefabs/PlayerPrefab.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/DebugKeys.h"
#include "game/player/Player.h"
#include "game/player/PlayerFollow.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerMoneyController.h"
#include "game/player/PlayerNavMeshMover.h"
#include "game/player/PlayerOfferController.h"
#include "game/player/PlayerRopeController.h"
#include "game/player/PlayerStackController.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerUpgrades.h"
#include "game/player/StackCountSign.h"
#include "game/prefabs/PrefabParts.h"
#include "game/workers/PlayerUpgradesWorker.h"

namespace game {

namespace {

// The rope pick-up's ring: a round fill on a small canvas of the avatar's own, just above the
// middle of the screen, where the follow camera keeps the avatar's head. Empty (unseen) until
// a take wait fills it.
engine::Image* RopeTimer(engine::Transform* avatar) {
  engine::GameObject* canvasObject = engine::GameObject::Create("RopeTimerCanvas", avatar);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1920.0f, 1080.0f};
  canvas->sortingOrder = -1;  // under the HUD and the panels
  canvasObject->AddComponent<engine::RectTransform>();
  engine::GameObject* ring = engine::GameObject::Create("RopeTimer", &canvasObject->transform());
  auto* layout = ring->AddComponent<engine::RectTransform>();
  layout->SetSizeDelta({84.0f, 84.0f});
  layout->SetAnchoredPosition({0.0f, 150.0f});
  auto* image = ring->AddComponent<engine::Image>();
  image->color = {1.0f, 1.0f, 1.0f, 0.9f};
  image->fillMethod = engine::Image::FillMethod::Radial360;
  image->fillAmount = 0.0f;
  image->raycastTarget = false;  // presses go through to the joystick
  return image;
}

// The cloth carrying: the slot chain on the avatar's back, the stack-full sign over its head
// and the avatar's upgrades.
void BuildClothCarrying(engine::GameObject& root, int upgradesLevel) {
  using namespace parts;
  auto* upgrades = engine::GameObject::Create("PlayerUpgrades", &root.transform())
                       ->AddComponent<PlayerUpgrades>();
  upgrades->updateCapacity = parts::LevelUpgrade(upgradesLevel, UpgradeType::PlayerCapacity);
  upgrades->updateCollectSpeed =
      parts::LevelUpgrade(upgradesLevel, UpgradeType::PlayerCollectSpeed);
  // The workers' upgrades are the player's too; the level loader hands them the spawner.
  auto* workers = engine::GameObject::Create("PlayerUpgradesWorker", &root.transform())
                      ->AddComponent<PlayerUpgradesWorker>();
  workers->updateHire = parts::LevelUpgrade(upgradesLevel, UpgradeType::WorkerHire);
  workers->updateCapacity = parts::LevelUpgrade(upgradesLevel, UpgradeType::WorkerCapacity);
  workers->updateSpeed = parts::LevelUpgrade(upgradesLevel, UpgradeType::WorkerSpeed);

  // Each slot sits on the one below, a fold higher and tipped back a little, so a tall stack
  // leans away from the avatar as it grows.
  engine::GameObject* stack = Marker("ClothStack", &root.transform(), PlayerPrefab::kStackBase);
  std::vector<engine::GameObject*> slots;
  engine::Transform* below = &stack->transform();
  for (int i = 0; i < PlayerPrefab::kStackSlots; ++i) {
    engine::GameObject* slot = Marker("Slot" + std::to_string(i), below,
                                      i == 0 ? glm::vec3(0.0f) : PlayerPrefab::kSlotStep);
    if (i > 0) slot->transform().SetLocalEulerAngles({-PlayerPrefab::kSlotLean, 0.0f, 0.0f});
    slots.push_back(slot);
    below = &slot->transform();
  }
  // The folded cloth of each slot, after the chain (each next slot is its slot's first child).
  auto folded = Mat("FoldedCloth", {0.9f, 0.9f, 0.9f, 1.0f});
  for (engine::GameObject* slot : slots) {
    Part(PlayerStackController::kFoldedClothName, &slot->transform(), engine::PrimitiveShape::Box,
         folded, {0.0f, 0.045f, 0.0f}, {0.56f, 0.08f, 0.42f})
        ->GetComponent<engine::MeshRenderer>()
        ->SetEnabled(false);
  }

  engine::GameObject* sign = Marker("StackFull", &root.transform(), {0.0f, 2.5f, 0.0f});
  sign->AddComponent<PlayerFollow>()->player = &root;
  Label("MaxText", &sign->transform(), glm::vec3(0.0f), "MAX", 0.6f, {1.0f, 0.35f, 0.3f, 1.0f});
  sign->SetActive(false);

  auto* carrying = root.AddComponent<PlayerStackController>();
  carrying->FillClothList(*stack);
  carrying->playerFollow = sign->GetComponent<PlayerFollow>();

  // The stack's count over the avatar's back, short of full (full, the MAX sign says it).
  engine::GameObject* count = Marker("StackCount", &root.transform(), {0.0f, 2.5f, 0.0f});
  count->AddComponent<PlayerFollow>()->player = &root;
  auto* countSign = count->AddComponent<StackCountSign>();
  countSign->stack = carrying;
  countSign->text =
      Label("CountText", &count->transform(), glm::vec3(0.0f), "", 0.5f, {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace

engine::GameObject* PlayerPrefab::Build(const LevelDefinition::PlayerStart& start,
                                        engine::Transform* parent, int upgradesLevel) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root({"Player", start.position, start.yaw}, parent);
  root->SetTag("Player");
  root->AddComponent<PlayerState>();
  root->AddComponent<PlayerJoystickMovement>()->moveSpeed = start.moveSpeed;
  root->AddComponent<DebugKeys>();  // idle unless the run is a --debug one
  root->AddComponent<PlayerNavMeshMover>();
  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->radius = kRadius;
  agent->speed = start.moveSpeed;
  agent->updateRotation = false;  // the mover turns the avatar towards the boss itself
  agent->SetEnabled(false);       // only the boss tour walks the avatar on the navmesh
  root->AddComponent<PlayerOfferController>();
  root->AddComponent<PlayerRopeController>()->timer = RopeTimer(&root->transform());
  // The wallet: a note every 0.08 s off a pile, each flying a quarter second; a payment
  // every 0.1 s into a pad (a roller refill every 0.4 s), the first one 10.
  auto* wallet = root->AddComponent<PlayerMoneyController>();
  wallet->moneyBoxValue = 10;
  wallet->takeMoneyTime = 0.08f;
  wallet->moneyFlyTime = 0.25f;
  wallet->spendMoneyTime = 0.1f;
  root->AddComponent<engine::Rigidbody>();
  auto* body = root->AddComponent<engine::CircleCollider>();
  body->radius = kRadius;
  body->height = 1.8f;
  body->center = {0.0f, 0.9f, 0.0f};
  root->AddComponent<Player>();

  engine::GameObject* look = engine::GameObject::Create("Avatar", &root->transform());
  look->AddComponent<engine::Animator>();
  engine::Transform* t = &look->transform();
  auto overalls = Mat("AvatarOveralls", {1.00f, 0.52f, 0.12f, 1.0f});
  auto skin = Mat("AvatarSkin", {0.98f, 0.80f, 0.66f, 1.0f});
  auto cap = Mat("AvatarCap", {0.16f, 0.36f, 0.86f, 1.0f});
  auto dark = Mat("AvatarDark", {0.14f, 0.14f, 0.18f, 1.0f});
  Part("Body", t, PrimitiveShape::Capsule, overalls, {0.0f, 0.72f, 0.0f}, {0.72f, 0.5f, 0.62f});
  Part("Belt", t, PrimitiveShape::Cylinder, dark, {0.0f, 0.62f, 0.0f}, {0.74f, 0.04f, 0.64f});
  Part("Head", t, PrimitiveShape::Sphere, skin, {0.0f, 1.5f, 0.0f}, glm::vec3(0.52f));
  Part("Cap", t, PrimitiveShape::Cylinder, cap, {0.0f, 1.72f, 0.0f}, {0.54f, 0.07f, 0.54f});
  Part("CapPeak", t, PrimitiveShape::Box, cap, {0.0f, 1.67f, 0.3f}, {0.42f, 0.04f, 0.26f});
  Part("EyeLeft", t, PrimitiveShape::Sphere, dark, {-0.1f, 1.53f, 0.24f}, glm::vec3(0.07f));
  Part("EyeRight", t, PrimitiveShape::Sphere, dark, {0.1f, 1.53f, 0.24f}, glm::vec3(0.07f));
  Part("Backpack", t, PrimitiveShape::Box, Mat("AvatarPack", {0.85f, 0.30f, 0.10f, 1.0f}),
       {0.0f, 0.95f, -0.33f}, {0.42f, 0.45f, 0.18f});
  BuildClothCarrying(*root, upgradesLevel);
  return root;
}

}  // namespace game
