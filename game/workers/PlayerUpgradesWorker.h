// The workers' upgrades, owned by the player: how many workers are hired (WorkerHire), how
// many clothes each carries (WorkerCapacity) and how fast they walk (WorkerSpeed). It sits on
// a child of the avatar; its objectName (Worker) keys the saved levels. When it first runs,
// and after every purchase, it turns the saved levels into numbers and has the spawner
// activate and tune the hired workers. A hire from a job seeker's popup also closes the popup
// and puts the new worker where the job seeker stood.
#pragma once

#include <memory>

#include "engine/scene/ObjectRef.h"
#include "game/core/UpgradableObject.h"

namespace game {

class OfferWorker;
class Upgrade;
class WorkerSpawner;

class PlayerUpgradesWorker : public UpgradableObject {
 public:
  // The three upgrades of the level's set.
  std::shared_ptr<Upgrade> updateHire;
  std::shared_ptr<Upgrade> updateCapacity;
  std::shared_ptr<Upgrade> updateSpeed;
  // The level's spawner (wired by the level loader).
  engine::ObjectRef<WorkerSpawner> workerSpawner;
  // The job seeker whose popup is open, or none.
  engine::ObjectRef<OfferWorker> offerWorker;

  PlayerUpgradesWorker() { objectName = Enums::ObjectName::Worker; }

  int Hire() const { return _hire; }
  int Capacity() const { return _capacity; }
  float Speed() const { return _speed; }
  int HireLevel() const { return _hireLevel; }
  int CapacityLevel() const { return _capacityLevel; }
  int SpeedLevel() const { return _speedLevel; }

  void Start() override;
  // Re-reads the three saved levels and applies them (after a purchase).
  void CheckUpgrades() override;
  // The hiring popup was closed without a hire: the job seeker leaves and the next visit is
  // scheduled.
  void WorkerDeclined();

 private:
  // `afterPurchase`: the step a hire from the popup takes (CheckUpgrades only).
  void ApplyNumbers(bool afterPurchase);
  // Closes the hiring popup (only while it is the one on top), frees the avatar, removes the
  // job seeker and schedules the next visit.
  void SendJobSeekerAway();

  int _hireLevel = 0;
  int _capacityLevel = 1;
  int _speedLevel = 1;
  int _hire = 0;
  // The defaults hold only until the object first runs.
  int _capacity = 3;
  float _speed = 8.0f / 3.0f;
};

}  // namespace game
