// A subsystem of the world (physics, navigation, tweens, input …). Systems are created
// on first use by World::GetSystem<T>() and stepped in order of T::kOrder (lower first)
// at fixed points of the frame; see World::Step.
#pragma once

namespace engine {

class GameObject;
class Component;

class WorldSystem {
 public:
  static constexpr int kOrder = 0;
  virtual ~WorldSystem() = default;
  // Each physics step, after every component's FixedUpdate.
  virtual void FixedStep(float fixedDeltaTime) {}
  // Each frame, after every component's Update and the routines.
  virtual void Update() {}
  // Each frame, after every component's LateUpdate.
  virtual void LateUpdate() {}
  // An object is about to be freed (end of frame, after its OnDestroy).
  virtual void OnGameObjectDestroyed(GameObject& object) {}
  // An object stopped being active in the hierarchy.
  virtual void OnGameObjectDeactivated(GameObject& object) {}
};

}  // namespace engine
