#include "game/player/AvatarCaller.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/EasyMethods.h"
#include "game/player/Player.h"

namespace game {

const std::uint32_t AvatarCaller::kMoveId = engine::Animator::StringToHash("Move");

void AvatarCaller::Awake() {
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void AvatarCaller::Start() {
  if (Player* player = Player::Instance()) _target = &player->transform();
  SetMove(true);
}

void AvatarCaller::SetMove(bool move) {
  if (engine::Animator* a = _animator.Get()) a->SetBool(kMoveId, move);
}

void AvatarCaller::Update() {
  if (_isReached) return;
  const engine::Transform* target = _target.Get();
  if (!target) {
    // The avatar of this level may come after the caller (a level being built).
    if (Player* player = Player::Instance()) _target = &player->transform();
    return;
  }
  engine::NavMeshAgent* agent = _agent.Get();
  if (agent) agent->SetDestination(target->Position());
  if (!EasyMethods::IsEqualV3(transform().Position(), target->Position(), kReachDistance)) return;
  const Player* player = Player::Instance();
  if (player && player->isPopUpOn) {
    // Another popup is open: stand, then follow again.
    _isReached = true;
    SetMove(false);
    if (agent) agent->SetStopped(true);
    StartRoutine(RetryLater());
    return;
  }
  CaughtUp();
}

engine::Routine AvatarCaller::RetryLater() {
  // Real time: a sped-up game does not hurry a person waiting to be seen.
  co_await engine::WaitForSecondsRealtime(kRetrySeconds);
  SetMove(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetStopped(false);
  _isReached = false;
}

}  // namespace game
