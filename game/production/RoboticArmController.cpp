/*
 * Drives the arm as a loop of tween callbacks: StartSewing starts Sweep, its completion calls
 * Reposition, the end of that calls Sewing, and Sewing either sweeps again or sends the arm back
 * to rest. _movement holds the one tween that StopSewing can pause, and _count numbers the current
 * sweep. UpgradeSpeed has to run before the needle can take part, since it is what finds the
 * needle.
 */
#include "game/production/RoboticArmController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/production/NeedleTrigger.h"

namespace game {

namespace {
// The arm's working heights and the step down the cloth after each sweep (local units).
constexpr float kSweepEndX = -1.0f;
constexpr float kSweepStartX = 1.0f;
constexpr float kLiftY = 1.9f;
constexpr float kWorkY = 1.7f;
constexpr float kStepZ = 0.13f;
}  // namespace

void RoboticArmController::Start() {
  TakeRestPose();
}

void RoboticArmController::TakeRestPose() {
  // A second reading could catch the arm in mid-sweep and make that its rest position.
  if (_restTaken) return;
  _restTaken = true;
  _initialV3 = transform().LocalPosition();
  _sewingMachine = dynamic_cast<engine::Component*>(gameObject().GetComponentInParent<Machine>());
}

RoboticArmController::Machine* RoboticArmController::CurrentMachine() const {
  return dynamic_cast<Machine*>(_sewingMachine.Get());
}

void RoboticArmController::SetAnimatorEnabled(bool enabled) {
  if (engine::Animator* a = animator.Get()) a->SetEnabled(enabled);
}

void RoboticArmController::UpgradeSpeed(float speed) {
  // The negated test also turns away NaN, which would otherwise become the divisor of the tween
  // durations.
  if (!(speed > 0.0f) || !std::isfinite(speed)) {
    engine::Log::Error("RoboticArmController: speed {} is not a positive number; keeping {}", speed,
                       _speed);
    return;
  }
  _speed = speed;
  _needleTrigger = gameObject().GetComponentInChildren<NeedleTrigger>(true);
  if (NeedleTrigger* needle = _needleTrigger.Get()) needle->UpgradeSpeed(speed);
}

void RoboticArmController::StartSewing(ClothController* clothController, int connectedRopeCount) {
  TakeRestPose();
  SetAnimatorEnabled(true);
  // A held movement goes on from where it stopped. Counting it as a new cloth would add one to
  // _count and cost the cloth a sweep.
  if (_movement.IsActive() && !_movement.IsComplete()) {
    _movement.Play();
    return;
  }
  _count += 1;
  if (NeedleTrigger* needle = _needleTrigger.Get()) needle->StartSewing(clothController);
  if (Machine* machine = CurrentMachine()) {
    machine->ChangeColorOfCloth();
    machine->StartDecreaseSplines(36.0f / _speed);
  }
  Sweep();
}

void RoboticArmController::ContinueSewing(ClothController* clothController) {
  _movement.Play();
  if (NeedleTrigger* needle = _needleTrigger.Get()) needle->StartSewing(clothController);
}

void RoboticArmController::StopSewing() {
  SetAnimatorEnabled(false);
  if (NeedleTrigger* needle = _needleTrigger.Get()) needle->StopSewing();
  _movement.Pause();
}

void RoboticArmController::Sweep() {
  _movement = engine::DOLocalMoveX(transform(), kSweepEndX, 3.0f / _speed)
                  .SetEase(engine::Ease::Linear)
                  .SetTarget(*this)
                  .OnComplete([this] { Reposition(); });
}

void RoboticArmController::Reposition() {
  SetAnimatorEnabled(false);
  // The step is taken from the current z, so ten repositions add up to 1.3, which the return to
  // rest undoes.
  const glm::vec3 at = transform().LocalPosition();
  // Only the lift is held by a pause; the two moves after it run on once started.
  _movement = engine::DOLocalMove(transform(), {at.x, kLiftY, at.z - kStepZ}, 0.5f / _speed)
                  .SetTarget(*this)
                  .OnComplete([this] {
                    engine::DOLocalMoveX(transform(), kSweepStartX, 0.25f / _speed)
                        .SetTarget(*this)
                        .OnComplete([this] {
                          engine::DOLocalMoveY(transform(), kWorkY, 0.25f / _speed)
                              .SetTarget(*this)
                              .OnComplete([this] { Sewing(); });
                        });
                  });
}

void RoboticArmController::Sewing() {
  // _count is 1 during the first sweep, so after the tenth it is 10, passes 9 and ends the cloth.
  if (_count > kSweeps - 1) {
    _count = 0;
    _movement.Kill();
    // With the handle emptied, the next StartSewing finds nothing to resume and begins a new
    // cloth.
    _movement = {};
    engine::DOLocalMove(transform(), _initialV3, 3.0f / _speed).SetTarget(*this).OnComplete([this] {
      if (Machine* machine = CurrentMachine()) machine->FinishSewing();
    });
    return;
  }
  SetAnimatorEnabled(true);
  _count += 1;
  Sweep();
}

}  // namespace game
