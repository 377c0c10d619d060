// A sewing machine's arm: it sets the machine's rhythm. For each cloth it sweeps across it ten
// times (local x to −1, linear), lifting and stepping 0.13 along −z after every sweep, then
// returns to its rest position, and only then is the cloth finished. Every duration is divided
// by the machine speed s: one sweep and its reposition take 4/s s, a whole cloth 43/s s, and
// the rope is consumed during the first 36/s.
//
// The arm works on its machine through RoboticArmController::Machine, the nearest one on the
// arm's object or among its parents.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}

namespace game {

class ClothController;
class NeedleTrigger;

class RoboticArmController : public engine::Component {
 public:
  // What the arm calls back on its machine.
  class Machine {
   public:
    // A cloth starts: colour it from the connected ropes.
    virtual void ChangeColorOfCloth() = 0;
    // The ropes give up their share over `time` seconds.
    virtual void StartDecreaseSplines(float time) = 0;
    // The arm is back at rest after its tenth sweep: the cloth is done.
    virtual void FinishSewing() = 0;

   protected:
    ~Machine() = default;
  };

  // Sweeps to finish a cloth.
  static constexpr int kSweeps = 10;
  // Seconds one garment takes at `speed`: each sweep (3 / speed) with its lift and return
  // (1 / speed), and the way home (3 / speed).
  static constexpr float SecondsPerGarment(float speed) {
    return speed > 0.0f ? (static_cast<float>(kSweeps) * 4.0f + 3.0f) / speed : 0.0f;
  }

  // The working animation: on during sweeps, off while repositioning or stopped.
  engine::ObjectRef<engine::Animator> animator;

  // The machine speed s; the needle below gets it too.
  void UpgradeSpeed(float speed);
  // Begins a new cloth, or resumes a paused movement.
  void StartSewing(ClothController* clothController, int connectedRopeCount);
  // Resumes after a pause.
  void ContinueSewing(ClothController* clothController);
  // Pauses: only a sweep or the first move of a reposition is held.
  void StopSewing();

  int Count() const { return _count; }
  float Speed() const { return _speed; }
  glm::vec3 InitialPosition() const { return _initialV3; }
  NeedleTrigger* Needle() const { return _needleTrigger.Get(); }
  // The running or paused sweep or first reposition move, or the empty handle.
  const engine::Tween& Movement() const { return _movement; }

  void Start() override;

 private:
  // Takes the rest pose and finds the machine, once; the machine may call before the arm's
  // first frame (a rope restored at level load).
  void TakeRestPose();
  void Sweep();
  void Reposition();
  // After a reposition: another sweep, or back to rest and the cloth is finished.
  void Sewing();
  void SetAnimatorEnabled(bool enabled);
  Machine* CurrentMachine() const;

  int _count = 0;
  // 1 until the machine gives its speed.
  float _speed = 1.0f;
  glm::vec3 _initialV3{0.0f};
  bool _restTaken = false;
  engine::ObjectRef<NeedleTrigger> _needleTrigger;
  engine::ObjectRef<engine::Component> _sewingMachine;
  engine::Tween _movement;
};

}  // namespace game
