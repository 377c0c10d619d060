#include "game/player/PlayerRopeController.h"

#include <glm/glm.hpp>

#include "engine/core/Delegate.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/EventBus.h"
#include "game/core/TutorialProgress.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/services/VibrationManager.h"

namespace game {

namespace {

bool TutorialPassed() {
  const SaveManager* saves = SaveManager::Instance();
  return saves && saves->state.isTutorialPassed;
}

// A floor without a tutorial lets every rope be taken.
bool TutorialAllowsTakingRope() {
  const TutorialProgress* tutorial = TutorialProgress::Live();
  return !tutorial || tutorial->CanTakeRope();
}

void NextTutorial() {
  if (TutorialProgress* tutorial = TutorialProgress::Live()) tutorial->NextTutorial();
}

}  // namespace

void PlayerRopeController::Start() {
  _canTakeRope = true;
}

void PlayerRopeController::OnEnable() {
  EventManager::Get<BossArrived>().AddListener(
      engine::Delegate<bool>::Bind<&PlayerRopeController::LockRopeInteraction>(this));
}

void PlayerRopeController::OnDisable() {
  EventManager::Get<BossArrived>().RemoveListener(
      engine::Delegate<bool>::Bind<&PlayerRopeController::LockRopeInteraction>(this));
  // A wait cut short by switching the avatar off must not be left marked as running: the
  // avatar would never take a rope again.
  CancelTake();
}

void PlayerRopeController::LockRopeInteraction(bool isActive) {
  _canTakeRope = isActive;
  if (!isActive && _rollerController) DropRope();
}

void PlayerRopeController::DropRope() {
  if (RollerController* roller = _rollerController.Get()) roller->AttachRopeToNull();
  _rollerController.Reset();
}

void PlayerRopeController::Update() {
  RollerController* roller = _rollerController.Get();
  if (!roller) return;
  if (roller->RopeTakeable()) {
    // Its roller took the rope back (its spool ran out): the avatar's hands are empty.
    _rollerController.Reset();
    return;
  }
  // During the tutorial the rope never snaps back by distance.
  if (glm::distance(transform().Position(), roller->transform().Position()) > maxDisToCarryRope &&
      TutorialPassed())
    DropRope();
}

// ---- Trigger contacts ---------------------------------------------------------------------

void PlayerRopeController::OnTriggerEnter(engine::Collider& other) {
  // The roller's or machine's component sits on the trigger's object or one of its parents.
  if (other.CompareTag("Roller")) {
    if (auto* roller = other.gameObject().GetComponentInParent<RollerController>())
      EnterRoller(*roller);
  } else if (other.CompareTag("Sewing")) {
    if (auto* machine = other.gameObject().GetComponentInParent<SewingMachine>())
      EnterSewing(*machine);
  }
  if (other.CompareTag("RopeBoundary") && TutorialPassed() && _rollerController) DropRope();
}

void PlayerRopeController::EnterRoller(RollerController& roller) {
  if (!_rollerController && _canTakeRope) {
    if (roller.CanTakeRope() && !_waitingToTakeRope)
      _takeRopeRoutine = StartRoutine(TakeRopeFromRoller(engine::ObjectRef(&roller)));
  } else if (_rollerController.Get() == &roller) {
    // Back at its own roller: the rope goes home (after the tutorial), and no offer opens.
    if (!TutorialPassed()) return;
    DropRope();
  }
  const Player* avatar = Player::Instance();
  if (!avatar || !avatar->isPopUpOn) roller.CanShowOffer();
}

void PlayerRopeController::EnterSewing(SewingMachine& machine) {
  if (!_rollerController && _canTakeRope) {
    if (!TutorialPassed()) return;
    if (!_waitingToTakeRope)
      _takeRopeRoutine = StartRoutine(TakeRopeFromSewing(engine::ObjectRef(&machine)));
    return;
  }
  RollerController* roller = _rollerController.Get();
  if (!roller) return;  // locked by the boss with empty hands: nothing to plug in
  engine::Transform* yarnPoint = machine.ConnectRope(roller, false);
  if (!yarnPoint) return;  // no free place: the avatar keeps the rope
  if (!TutorialPassed()) NextTutorial();
  roller->AttachRopeToSewing(yarnPoint, &machine);
  VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
  EventManager::Get<RopePlugged>().Execute();
  _rollerController.Reset();
}

void PlayerRopeController::OnTriggerExit(engine::Collider& other) {
  // Leaving cancels a take in progress.
  if (other.CompareTag("Roller") || other.CompareTag("Sewing")) CancelTake();
}

void PlayerRopeController::CancelTake() {
  if (_takeRopeRoutine) {
    StopRoutine(_takeRopeRoutine);
    _takeRopeRoutine = {};
  }
  _waitingToTakeRope = false;
  _timerSequence.Kill();
  SetTimer(0.0f);
}

// ---- Taking a rope ------------------------------------------------------------------------

void PlayerRopeController::SetTimer(float fill) {
  if (engine::Image* ring = timer.Get()) ring->SetFillAmount(fill);
}

void PlayerRopeController::StartTimer() {
  SetTimer(0.0f);
  _waitingToTakeRope = true;
  _timerSequence.Kill();
  _timerSequence = engine::Tween::Float(0.0f, 1.0f, waitTimeToTakeRope, [this](float fill) {
                     SetTimer(fill);
                   }).SetTarget(*this);
}

engine::Routine PlayerRopeController::TakeRopeFromRoller(
    engine::ObjectRef<RollerController> roller) {
  if (!TutorialAllowsTakingRope()) co_return;
  StartTimer();
  co_await engine::WaitForSeconds(waitTimeToTakeRope);

  _timerSequence.Kill();
  SetTimer(0.0f);
  _waitingToTakeRope = false;
  _takeRopeRoutine = {};
  RollerController* taken = roller.Get();
  if (!taken) co_return;  // the roller left the floor during the wait
  _rollerController = taken;
  taken->AttachRopeToPlayer();
  if (!TutorialPassed()) NextTutorial();
  VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
  EventManager::Get<RopeTaken>().Execute();
}

engine::Routine PlayerRopeController::TakeRopeFromSewing(engine::ObjectRef<SewingMachine> machine) {
  const SewingMachine::Rope* place = machine ? machine->GetLastActiveRope() : nullptr;
  if (!place || !place->rollerController) co_return;
  const engine::ObjectRef<RollerController> roller = place->rollerController;
  StartTimer();
  co_await engine::WaitForSeconds(waitTimeToTakeRope);

  SetTimer(0.0f);
  _waitingToTakeRope = false;
  _takeRopeRoutine = {};
  // The place is the machine's: asked for again, and only taken while it still holds the
  // rope the wait began on (a spool that ran empty meanwhile went home by itself).
  SewingMachine* still = machine.Get();
  SewingMachine::Rope* last = still ? still->GetLastActiveRope() : nullptr;
  RollerController* taken = roller.Get();
  if (!last || !taken || last->rollerController.Get() != taken) co_return;
  _rollerController = taken;
  taken->AttachRopeToPlayer();
  taken->StopRopeReduce(*last, true);
  still->Disconnect(taken->splineRenderer.Get());
  VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
  EventManager::Get<RopeTaken>().Execute();
}

}  // namespace game
