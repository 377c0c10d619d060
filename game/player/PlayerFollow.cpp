/*
 * Turns the object's local position into a world-space offset, detaches it, then moves it with the
 * followed object every frame.
 */
#include "game/player/PlayerFollow.h"

#include "engine/scene/GameObject.h"

namespace game {

void PlayerFollow::Awake() {
  // Read before detaching, because a root object's local position is its world position.
  _offset = transform().LocalPosition();
  transform().SetParent(nullptr);  // keeps the world position
}

void PlayerFollow::OnEnable() {
  transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
}

void PlayerFollow::Update() {
  if (engine::GameObject* followed = player.Get())
    transform().SetPosition(followed->transform().Position() + _offset);
}

}  // namespace game
