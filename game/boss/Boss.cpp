/*
 * Looks up the walking component and the animator once, in Awake; both getters return null until
 * then.
 */
#include "game/boss/Boss.h"

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/boss/BossNavmesh.h"

namespace game {

void Boss::Awake() {
  _bossNavmesh = gameObject().GetComponent<game::BossNavmesh>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

}  // namespace game
