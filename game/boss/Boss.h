// The boss: a character with an office, who visits the avatar once per saved game and sets
// the level's cloth missions. The single instance is how the rest of the floor reaches its
// walking state machine (BossNavmesh, on the same object) and its animator.
#pragma once

#include "engine/scene/ObjectRef.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class BossNavmesh;

class Boss : public MonoSingleton<Boss> {
 public:
  game::BossNavmesh* BossNavmesh() const { return _bossNavmesh.Get(); }
  engine::Animator* Animator() const { return _animator.Get(); }

  void Awake() override;

 private:
  engine::ObjectRef<game::BossNavmesh> _bossNavmesh;
  engine::ObjectRef<engine::Animator> _animator;
};

}  // namespace game
