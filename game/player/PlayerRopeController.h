// The avatar's rope handling: it takes a roller's rope after standing in the roller's trigger
// for a short wait (shown by a filling ring), carries at most one rope, plugs it into a
// machine it walks into (at once), and takes ropes off a machine, last in first out, one per
// wait. A carried rope goes back to its roller when the avatar walks into that roller again,
// crosses a rope boundary, goes too far from the roller, or the boss calls the avatar. During
// the tutorial ropes are never taken off machines and never snap back.
//
// Trigger contacts on the avatar drive it: "Roller", "Sewing" and "RopeBoundary".
//
//   state          _rollerController   _waitingToTakeRope
//   empty-handed   none                false
//   taking         none                true
//   carrying       a roller            false
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class RollerController;
class SewingMachine;

class PlayerRopeController : public engine::Component {
 public:
  // Largest distance between the avatar and the carried rope's roller, world units (the
  // longest roller-to-machine walk on the first floor is about 11).
  float maxDisToCarryRope = 15.0f;
  // How long the avatar must stay in a roller's or a machine's trigger to take a rope.
  float waitTimeToTakeRope = 0.5f;
  // The ring that fills from 0 to 1 during the wait.
  engine::ObjectRef<engine::Image> timer;

  // ---- Read-outs (the tests and the run report look at the avatar's hands) ----
  RollerController* CarriedRoller() const { return _rollerController.Get(); }
  bool IsWaitingToTakeRope() const { return _waitingToTakeRope; }
  bool CanTakeRopes() const { return _canTakeRope; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // Listens to BossArrived: false locks rope handling (a carried rope goes back), true frees it.
  void LockRopeInteraction(bool isActive);
  void EnterRoller(RollerController& roller);
  void EnterSewing(SewingMachine& machine);
  // The carried rope returns to its roller; the avatar's hands are empty.
  void DropRope();
  engine::Routine TakeRopeFromRoller(engine::ObjectRef<RollerController> roller);
  engine::Routine TakeRopeFromSewing(engine::ObjectRef<SewingMachine> machine);
  // Stops a take wait: routine, ring tween, ring at 0.
  void CancelTake();
  // Ring at 0, then filling to 1 over the wait.
  void StartTimer();
  // The wait of standing at a roller or a machine to take its rope, over early when a popup
  // comes up (then nothing is taken).
  engine::detail::WaitAwaiter WaitToTakeRope() const;
  static bool PopupHoldsAvatar();
  void SetTimer(float fill);

  bool _canTakeRope = true;
  bool _waitingToTakeRope = false;
  engine::RoutineHandle _takeRopeRoutine;
  engine::ObjectRef<RollerController> _rollerController;
  engine::Tween _timerSequence;
};

}  // namespace game
