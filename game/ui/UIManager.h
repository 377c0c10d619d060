// STAND-IN for the panel manager until it lands: the rollers' three panels and the model
// offer, shown by type over a stack of the panels shown before. The level flow's two panels still
// go through LevelFlowUi. The first manager created is Instance; a later one stays out of the way.
#pragma once

#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/ui/Panel.h"

namespace game {

class PanelUpgrade;

class UIManager : public engine::Component {
 public:
  static UIManager* Instance() { return _instance.Get(); }

  // The panels served, by the type each stands for.
  engine::ObjectRef<PanelUpgrade> InfiniteRopePanel;
  engine::ObjectRef<PanelUpgrade> UpgradeRopePanel;
  engine::ObjectRef<PanelUpgrade> OfferRopePanel;
  engine::ObjectRef<PanelUpgrade> OfferModelPanel;

  void Awake() override;

  // Shows the panel of `panelType` on top (a type without a panel is logged and ignored); the
  // old top stays shown under a popup and is hidden otherwise.
  void ShowPanel(Panel::Type panelType, bool isPopup = false, bool removePreviousPanels = false);
  // Hides the top panel and shows the one before it again.
  void ReturnToPreviousPanel();
  // The top panel as an upgrade panel, or null.
  PanelUpgrade* GetCurrentPanelAsPanelUpgrade() const;
  Panel::Type TopPanelType() const;

 private:
  Panel* SelectPanel(Panel::Type panelType) const;

  engine::ObjectRef<Panel> _top;
  std::vector<engine::ObjectRef<Panel>> _previous;

  static inline engine::ObjectRef<UIManager> _instance;
};

}  // namespace game
