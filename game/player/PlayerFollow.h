// Keeps an object at a fixed offset from the avatar without turning with it (the
// stack-full sign above the avatar's head).
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class PlayerFollow : public engine::Component {
 public:
  engine::ObjectRef<engine::GameObject> player;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  glm::vec3 _offset{0.0f};
};

}  // namespace game
