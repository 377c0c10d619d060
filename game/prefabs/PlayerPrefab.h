// The avatar: the root tagged "Player" with `Player`, `PlayerState`, `PlayerJoystickMovement`
// (the level's moveSpeed), `PlayerNavMeshMover` with its (switched off) `NavMeshAgent`,
// `PlayerOfferController`, `PlayerMoneyController` (the wallet), `PlayerRopeController` (its ring
// on the child canvas "RopeTimerCanvas"), `PlayerStackController` (the cloth stack on its back, the
// slot chain under "ClothStack", the stack-full sign "StackFull"), a dynamic `Rigidbody` and a
// solid `CircleCollider` that walls stop and pads' triggers notice; `PlayerUpgrades` on its child
// "PlayerUpgrades". Its look sits on the child "Avatar" with the `Animator`, so the
// walk bob ("MoveSpeed") moves the look and never the body: a worker in orange overalls with a
// blue cap, the cap's peak showing where it faces.
#pragma once

#include <glm/vec3.hpp>

#include "game/content/LevelDefinition.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct PlayerPrefab {
  static constexpr float kRadius = 0.4f;  // at most the navmesh's agent radius
  // The cloth stack: its first slot behind the backpack, then one slot per fold up, each
  // tipped back by kSlotLean degrees from the one below.
  static constexpr glm::vec3 kStackBase{0.0f, 0.78f, -0.72f};
  static constexpr glm::vec3 kSlotStep{0.0f, 0.09f, 0.0f};
  static constexpr float kSlotLean = 1.2f;
  // At least the largest capacity of any level's set.
  static constexpr int kStackSlots = 30;

  // `upgradesLevel` picks the avatar's capacity and collect-speed upgrades from that level's
  // set.
  static engine::GameObject* Build(const LevelDefinition::PlayerStart& start,
                                   engine::Transform* parent = nullptr, int upgradesLevel = 1);
};

}  // namespace game
