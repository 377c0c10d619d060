// The level's workers and the job seekers' visits. The workers stand in the level, inactive;
// worker i is activated once more than i are hired (SpawnAndChange, at every level load for
// those already hired). Some time after the hiring area opens (StartCountDown: the cooldown
// of the balance, in game time), and when a rewarded video could be shown, a job seeker comes
// in at the workers' entrance and follows the avatar to offer itself (OfferWorker). Each hire
// or decline schedules the next visit, until five workers are hired.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Transform;
}

namespace game {

class OfferWorker;
class PlayerUpgradesWorker;
class Worker;

class WorkerSpawner : public engine::Component {
 public:
  // The most workers the hire upgrade may reach; the spawner needs a worker for each.
  static constexpr int kMaxWorkers = 5;

  // The workers of the level, placed and inactive; worker i is active once Hire > i.
  std::vector<engine::ObjectRef<Worker>> workers;
  // The job seeker, copied for each visit.
  engine::Prefab offerWorker;
  // Where job seekers come in (position and facing). The design lets the last worker's place
  // stand for it; a level gives its door, and without one the last worker's place is used.
  engine::ObjectRef<engine::Transform> entrance;

  // Activates the first `spawnAmount` workers and gives each the speed and capacity; never
  // deactivates one.
  void SpawnAndChange(int spawnAmount, int capacity, float speed);
  // Moves worker number `lastHire` to `pos` (the new worker stands where the job seeker stood).
  void ChangeWorkerToOfferWorker(int lastHire, const glm::vec3& pos);
  // With fewer than five hired, the visit step comes after the balance's cooldown (game time);
  // a visit already counting down is replaced, so two never come at once.
  void StartCountDown();
  // The visit step: with fewer than five hired and a rewarded video that could be shown, a job
  // seeker comes in. Without a video nobody comes, and nothing more is scheduled.
  void SpawnOfferWorker();

  // The job seeker out on the floor, or null.
  OfferWorker* JobSeeker() const { return _jobSeeker.Get(); }
  // A visit is counting down.
  bool IsCountingDown() const { return static_cast<bool>(_countDown); }

 private:
  int Hire() const;
  engine::Routine CountDown(float seconds);

  engine::RoutineHandle _countDown;
  engine::ObjectRef<OfferWorker> _jobSeeker;
};

}  // namespace game
