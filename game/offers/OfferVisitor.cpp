#include "game/offers/OfferVisitor.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/EasyMethods.h"
#include "game/player/Player.h"

namespace game {

const std::uint32_t OfferVisitor::kMoveId = engine::Animator::StringToHash("Move");

void OfferVisitor::Awake() {
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void OfferVisitor::Start() {
  if (Player* player = Player::Instance()) _target = &player->transform();
  SetMove(true);
}

void OfferVisitor::OnEnable() {
  // Each visit starts walking afresh from the spawner.
  _isReached = false;
  SetMove(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetStopped(false);
}

void OfferVisitor::SetMove(bool move) {
  if (engine::Animator* a = _animator.Get()) a->SetBool(kMoveId, move);
}

void OfferVisitor::Update() {
  if (_isReached) return;
  const engine::Transform* target = _target.Get();
  if (!target) {
    if (Player* player = Player::Instance()) _target = &player->transform();
    return;
  }
  engine::NavMeshAgent* agent = _agent.Get();
  if (agent) agent->SetDestination(target->Position());
  if (!EasyMethods::IsEqualV3(transform().Position(), target->Position(), kReachDistance)) return;
  const Player* player = Player::Instance();
  if (player && player->isPopUpOn) {
    // Another entry is open: stand, then follow again.
    _isReached = true;
    SetMove(false);
    if (agent) agent->SetStopped(true);
    StartRoutine(RetryLater());
    return;
  }
  gameObject().SetActive(false);
  transform().SetLocalPosition(glm::vec3(0.0f));
  OpenPopUp();
}

engine::Routine OfferVisitor::RetryLater() {
  // Real time: a sped-up game does not hurry a person waiting to be seen.
  co_await engine::WaitForSecondsRealtime(kRetrySeconds);
  SetMove(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetStopped(false);
  _isReached = false;
}

}  // namespace game
