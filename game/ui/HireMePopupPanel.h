// The job seeker's popup. Its close button (and Escape or B) says no like its entry's
// "no thanks": a job seeker left waiting behind a closed popup would never offer itself again
// and no other would come.
#pragma once

#include "game/ui/PanelUpgrade.h"
#include "game/ui/UpgradesContainer.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"

namespace game {

class HireMePopupPanel : public PanelUpgrade {
 public:
  void OnCloseButtonClicked() override {
    if (UpgradesContainer* container = GetUpgradesContainer())
      for (UpgradesContainerUpgradeHolder* entry : container->Holders())
        if (entry && entry->isPopup) {
          entry->OnCloseButtonClicked();
          return;
        }
    PanelUpgrade::OnCloseButtonClicked();
  }

 protected:
  bool PopsIn() const override { return true; }
};

}  // namespace game
