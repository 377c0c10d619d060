/*
 * Turns the moment the job seeker reaches the avatar into a hiring popup: the seeker halts, the
 * avatar is frozen, and the popup's container is filled with the worker upgrades.
 * PlayerUpgradesWorker then settles the offer and frees the avatar.
 */
#include "game/workers/OfferWorker.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventBus.h"
#include "game/player/Player.h"
#include "game/services/Tundrel.h"
#include "game/ui/FloorReport.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"
#include "game/workers/PlayerUpgradesWorker.h"

namespace game {

void OfferWorker::CaughtUp() {
  if (engine::NavMeshAgent* agent = Agent()) agent->SetStopped(true);
  SetReached(true);
  OpenPopUp(this);
  SetMove(false);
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
  // Records who made the offer: a hire takes over this worker's position, and WorkerDeclined does
  // nothing while the reference is empty, which would leave the avatar frozen.
  if (upgrades) upgrades->offerWorker = offerWorker;
}

}  // namespace game
