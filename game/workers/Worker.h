// A hired worker: one object with its parts — WorkerNavmesh (walking and the state machine)
// and WorkerStackController (the clothes it carries) — and an animator whose "Move" drives
// its walk and "Holding" its carrying pose. It goes to the nearest machine whose box holds
// clothes, fills its stack there, takes a full stack to a model chosen at random and drops
// the clothes into the model's box, for the rest of the level. The spawner activates it and
// sets its speed and capacity.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Animator;
}

namespace game {

class WorkerNavmesh;
class WorkerStackController;

class Worker : public engine::Component {
 public:
  WorkerNavmesh* Navmesh() const { return _workerNavmesh.Get(); }
  WorkerStackController* StackController() const { return _workerStackController.Get(); }
  engine::Animator* Animator() const { return _animator.Get(); }

  // The agent walks at half of `speed`.
  void ChangeSpeed(float speed);

  // Finds the parts on its object (the animator on it or a child) and hands each a
  // back-reference to this hub.
  void Awake() override;

 private:
  // Looked up again when asked before the worker's first activation.
  void FindParts();

  engine::ObjectRef<WorkerNavmesh> _workerNavmesh;
  engine::ObjectRef<WorkerStackController> _workerStackController;
  engine::ObjectRef<engine::Animator> _animator;
};

}  // namespace game
