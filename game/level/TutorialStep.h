// The look of one tutorial step, readable without reading: a big arrow bouncing over the
// target, a ring pulsing on the floor round it, a short hint over it, and — while the avatar
// is far from it — a pointer at the avatar's feet turned towards it.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Transform;
class WorldText;
}  // namespace engine

namespace game {

class TutorialStep : public engine::Component {
 public:
  // Farther than this (metres, on the floor) the pointer at the avatar's feet shows the way.
  static constexpr float kFarDistance = 4.5f;
  // The arrow's tip over the target's base, and how far it bounces.
  static constexpr float kArrowHeight = 2.6f;
  static constexpr float kBounce = 0.45f;

  engine::ObjectRef<engine::Transform> target;
  std::string hint;

  // The parts it moves (built by the tutorial's prefab).
  engine::ObjectRef<engine::Transform> arrow;
  engine::ObjectRef<engine::Transform> ring;
  engine::ObjectRef<engine::Transform> pointer;
  engine::ObjectRef<engine::WorldText> hintText;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Place();
  float _time = 0.0f;
};

}  // namespace game
