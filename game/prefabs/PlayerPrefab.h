// The avatar: the root tagged "Player" with `Player`, `PlayerState`, `PlayerJoystickMovement`
// (the level's moveSpeed), `PlayerNavMeshMover` with its (switched off) `NavMeshAgent`,
// `PlayerOfferController`, `PlayerRopeController` (its ring on the child canvas
// "RopeTimerCanvas"), a dynamic `Rigidbody` and a solid `CircleCollider` that walls stop
// and pads' triggers notice. Its look sits on the child "Avatar" with the `Animator`, so the
// walk bob ("MoveSpeed") moves the look and never the body: a worker in orange overalls with a
// blue cap, the cap's peak showing where it faces.
#pragma once

#include "game/content/LevelDefinition.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct PlayerPrefab {
  static constexpr float kRadius = 0.4f;  // at most the navmesh's agent radius

  static engine::GameObject* Build(const LevelDefinition::PlayerStart& start,
                                   engine::Transform* parent = nullptr);
};

}  // namespace game
