// The boss: a person from the customers' character builder, a head taller than most, in a
// dark suit with a white shirt front and a red tie. The root (at the feet) carries Boss,
// BossNavmesh, a crowd agent, an animator and the walk cycle its "Move" bool drives. The speech
// bubble ("SpeechBubble": a white card with the words over it) starts on the boss, hidden;
// the boss leaves it in the world when it first runs.
#pragma once

#include "game/boss/BossNavmesh.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct BossPrefab {
  // The crowd agent: a brisk walk, faster than the customers and the avatar's stroll, so the
  // boss catches up with a player walking about.
  static constexpr float kRadius = 0.35f;
  static constexpr float kSpeed = 4.5f;
  static constexpr float kHeight = 1.12f;

  // The boss at `officePoint` (world), starting in `statue`.
  static engine::GameObject* Build(engine::Transform* parent, engine::Transform* officePoint,
                                   BossNavmesh::Statue statue);
};

}  // namespace game
