#include "game/workers/Worker.h"

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/workers/WorkerNavmesh.h"
#include "game/workers/WorkerStackController.h"

namespace game {

void Worker::FindParts() {
  _workerNavmesh = gameObject().GetComponent<WorkerNavmesh>();
  _workerStackController = gameObject().GetComponent<WorkerStackController>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (WorkerNavmesh* n = _workerNavmesh.Get()) n->worker = this;
  if (WorkerStackController* s = _workerStackController.Get()) s->worker = this;
}

void Worker::Awake() {
  FindParts();
}

void Worker::ChangeSpeed(float speed) {
  // The spawner tunes workers that may not have been active yet (their Awake is deferred).
  if (!_workerNavmesh) FindParts();
  if (WorkerNavmesh* n = _workerNavmesh.Get()) n->SetSpeed(speed);
}

}  // namespace game
