/*
 * Shared behaviour of the upgrade and offer panels: the report and pop-in on opening, a close that
 * may count as a refusal, and the warning lines. Subclasses steer it through the PopsIn,
 * OfferedEvent and CloseDeclines hooks, so no single offer has a case of its own here. A close
 * goes either to a popup entry of the container or, after the avatar is released, to the base
 * Panel's handler.
 */
#include "game/ui/PanelUpgrade.h"

#include "engine/tween/TransformTweens.h"
#include "game/core/EventBus.h"
#include "game/player/Player.h"
#include "game/services/Tundrel.h"
#include "game/ui/FloorReport.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"

namespace game {

void PanelUpgrade::OnEnable() {
  Panel::OnEnable();
  if (const char* event = OfferedEvent())
    Tundrel::Event(event, FloorReport::Level(), Params::New().Set("area", FloorReport::Area()));
  if (!PopsIn()) return;
  SetContentInteractable(false);
  transform().SetLocalScale(glm::vec3(0.1f));
  // The tween's callback holds a checked reference instead of a bare this, since the panel may be
  // gone before the second is over.
  const engine::ObjectRef<PanelUpgrade> self(this);
  engine::DOScale(transform(), 1.0f, 1.0f).OnComplete([self] {
    if (PanelUpgrade* panel = self.Get()) panel->SetContentInteractable(true);
  });
}

void PanelUpgrade::OnCloseButtonClicked() {
  // The first popup entry that still has an upgrade takes over the close, and the return skips
  // both the avatar's release and the base handler below.
  if (CloseDeclines())
    if (UpgradesContainer* container = GetUpgradesContainer())
      for (UpgradesContainerUpgradeHolder* entry : container->Holders())
        if (entry && entry->isPopup && entry->CurrentUpgrade()) {
          entry->OnCloseButtonClicked();
          return;
        }
  if (isCurrentlyPopup) {
    if (Player* player = Player::Instance()) player->isPopUpOn = false;
    EventManager::Get<AvatarCanMove>().Execute(true);
  }
  Panel::OnCloseButtonClicked();
}

void PanelUpgrade::SetContentInteractable(bool interactable) {
  if (engine::CanvasGroup* group = panelItemsContainerCanvasGroup.Get())
    group->interactable = interactable;
}

void PanelUpgrade::OnTutorialLockStarted() {
  SetContentInteractable(false);
}

void PanelUpgrade::OnTutorialLockEnded() {
  SetContentInteractable(true);
}

void PanelUpgrade::OnGreyedOutBuyClicked() {
  EventManager::Get<MoneyShort>().Execute();
  if (WarningText* warning = warningText.Get()) warning->ShowText(kNotEnoughMoney);
}

void PanelUpgrade::OnRewardedAdFinished(bool success) {
  if (success) return;
  if (WarningText* warning = warningText.Get()) warning->ShowText(kTryAgainLater);
}

}  // namespace game
