// A machine's sewing arm: a static rail over the work surface and the moving head on it (the
// `RoboticArmController` with its animator), the needle (`NeedleTrigger`) hanging from the
// head. At rest the head sits at the +x end of the rail over the cloth's far edge; it sweeps
// to x = −1 and steps towards −z, 1.3 in all over ten sweeps.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct SewingArmPrefab {
  // Builds the rail under `machine` and returns the arm (the moving head).
  static engine::GameObject* Build(engine::Transform* machine);
};

}  // namespace game
