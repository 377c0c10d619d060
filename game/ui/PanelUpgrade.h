// Base of every upgrade and offer panel: a panel holding one UpgradesContainer, with its
// warning line and the group that makes its content interactive or not. Offer panels pop in
// (scale 0.1 -> 1 over a second, content locked meanwhile) and some report that they were
// offered.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/Panel.h"
#include "game/ui/UpgradesContainer.h"
#include "game/ui/WarningText.h"

namespace game {

class PanelUpgrade : public Panel {
 public:
  engine::ObjectRef<WarningText> warningText;
  engine::ObjectRef<engine::CanvasGroup> panelItemsContainerCanvasGroup;

  // The container on the panel's object or below it (the first one found).
  UpgradesContainer* GetUpgradesContainer() const {
    return gameObject().GetComponentInChildren<UpgradesContainer>(true);
  }

  void OnEnable() override;
  // Goes back; closing a popup also frees the avatar its opener may have stopped.
  void OnCloseButtonClicked() override;

  // Idle handlers: nothing in the game raises them yet.
  void OnTutorialLockStarted();
  void OnTutorialLockEnded();
  void OnGreyedOutBuyClicked();
  void OnRewardedAdFinished(bool success);

  static constexpr const char* kNotEnoughMoney = "NOT ENOUGH MONEY!";
  static constexpr const char* kTryAgainLater = "TRY AGAIN LATER!";

 protected:
  virtual bool PopsIn() const { return false; }
  // The analytics event reported when the panel is enabled, or none.
  virtual const char* OfferedEvent() const { return nullptr; }
  // Closing the panel (its close button, Escape, B) says no like its entry's "no thanks":
  // an offer left open behind a closed popup would hold its clock for good.
  virtual bool CloseDeclines() const { return false; }

 private:
  void SetContentInteractable(bool interactable);
};

}  // namespace game
