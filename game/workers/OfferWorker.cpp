#include "game/workers/OfferWorker.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/EasyMethods.h"
#include "game/core/EventBus.h"
#include "game/player/Player.h"
#include "game/services/Tundrel.h"
#include "game/ui/FloorReport.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"
#include "game/workers/PlayerUpgradesWorker.h"

namespace game {

const std::uint32_t OfferWorker::kMoveId = engine::Animator::StringToHash("Move");

void OfferWorker::Awake() {
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  _agent = gameObject().GetComponent<engine::NavMeshAgent>();
}

void OfferWorker::Start() {
  if (Player* player = Player::Instance()) _target = &player->transform();
  SetMove(true);
}

void OfferWorker::SetMove(bool move) {
  if (engine::Animator* a = _animator.Get()) a->SetBool(kMoveId, move);
}

void OfferWorker::Update() {
  if (_isReached) return;
  const engine::Transform* target = _target.Get();
  engine::NavMeshAgent* agent = _agent.Get();
  if (!target) {
    // The avatar of this level may come after the job seeker (a level being built).
    if (Player* player = Player::Instance()) _target = &player->transform();
    return;
  }
  if (agent) agent->SetDestination(target->Position());
  if (!EasyMethods::IsEqualV3(transform().Position(), target->Position(), kReachDistance)) return;
  const Player* player = Player::Instance();
  if (player && player->isPopUpOn) {
    // Another popup is open: stand and try again later.
    _isReached = true;
    SetMove(false);
    if (agent) agent->SetStopped(true);
    StartRoutine(RetryLater());
    return;
  }
  if (agent) agent->SetStopped(true);
  _isReached = true;
  OpenPopUp(this);
  SetMove(false);
}

engine::Routine OfferWorker::RetryLater() {
  // Real time: a sped-up game does not hurry a person waiting to be seen.
  co_await engine::WaitForSecondsRealtime(kRetrySeconds);
  SetMove(true);
  if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetStopped(false);
  _isReached = false;
}

void OfferWorker::OpenPopUp(OfferWorker* offerWorker) {
  Tundrel::Event("worker_offered", FloorReport::Level(),
                 Params::New().Set("area", FloorReport::Area()));
  EventManager::Get<AvatarCanMove>().Execute(false);
  PlayerUpgradesWorker* upgrades = nullptr;
  if (const Player* player = Player::Instance())
    upgrades = player->gameObject().GetComponentInChildren<PlayerUpgradesWorker>(true);
  if (!upgrades) upgrades = engine::FindObjectOfType<PlayerUpgradesWorker>(true);
  if (UIManager* ui = UIManager::Instance()) {
    ui->ShowPanel(Panel::Type::HireMePopup, false, false);
    if (PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade())
      if (UpgradesContainer* container = panel->GetUpgradesContainer())
        container->Initialize(upgrades);
  }
  if (upgrades) upgrades->offerWorker = offerWorker;
}

}  // namespace game
