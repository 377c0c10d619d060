// The panel manager: the one place that shows a panel by its type, keeps a stack of the
// panels shown before and goes back to the previous one when the top closes.
//   showing ........ ShowPanel, SelectPanel (full panels hide the old top, popups lie over it)
//   going back ..... ReturnToPreviousPanel (+ WithDelay), the stack edits, the type queries
//   keys ........... Escape or the gamepad's B closes the top panel (CloseTopPanel)
// The manager holds references only: panels are built elsewhere (PanelsPrefab; the game
// panel and the level transition by HudPrefab, wired in by the boot scene) and never created
// or destroyed here. The first manager created is Instance and survives level loads;
// a later copy removes itself.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "engine/scene/ObjectRef.h"
#include "game/ui/Panel.h"

namespace game {

class GamePanel;
class LevelTransitionPanel;
class PanelUpgrade;

class UIManager : public engine::Component {
 public:
  using OpenPanelDelegate = std::function<void(Panel::Type panelType)>;

  static UIManager* Instance() { return _instance.Get(); }

  // Raised each time a panel becomes the top.
  std::vector<OpenPanelDelegate> OpenedPanel;

  // The panels served, by the type each stands for (see SelectPanel).
  engine::ObjectRef<Panel> lockUIPanel;
  engine::ObjectRef<Panel> emptyPanel;
  // The HUD's game panel and the fade between levels: the level flow shows them by type and
  // also reaches them directly (the fades, the boss-mission widgets).
  engine::ObjectRef<GamePanel> gamePanel;
  engine::ObjectRef<LevelTransitionPanel> transitionPanel;
  engine::ObjectRef<PanelUpgrade> upgradeBuildingPanel;
  engine::ObjectRef<PanelUpgrade> HireMePopupPanel;
  engine::ObjectRef<PanelUpgrade> InfiniteRopePanel;
  engine::ObjectRef<PanelUpgrade> ModelPurchasePanel;
  engine::ObjectRef<PanelUpgrade> OfferModelPanel;
  engine::ObjectRef<PanelUpgrade> OfferRopePanel;
  engine::ObjectRef<PanelUpgrade> PlayerUpgradePanel;
  engine::ObjectRef<PanelUpgrade> UpgradeRopePanel;
  engine::ObjectRef<PanelUpgrade> WorkerUpgradePanel;
  engine::ObjectRef<PanelUpgrade> BlackFridayPanel;
  engine::ObjectRef<PanelUpgrade> SummerSalePanel;
  engine::ObjectRef<PanelUpgrade> WinterSalePanel;
  engine::ObjectRef<PanelUpgrade> PrideMonthSalePanel;
  engine::ObjectRef<PanelUpgrade> OfferBrandPanel;
  // The boss's call (no panel type serves it: it is reached here).
  engine::ObjectRef<Panel> bossCamePanel;
  // The strip kept for the banner advertisement (not a panel).
  engine::ObjectRef<engine::GameObject> bannerPanel;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Shows the game panel when nothing was shown before, so every later panel has a full
  // panel to go back to.
  void Start() override;
  void Update() override;

  void ShowPanel(Panel::Type panelType, bool isPopup = false, bool removePreviousPanels = false);
  // Closes the top and shows the panel on top of the stack; returns its type, or None (and
  // changes nothing) when the stack is empty.
  Panel::Type ReturnToPreviousPanel();
  // ReturnToPreviousPanel after `delay` seconds of game time; answers now the type that
  // will be returned to.
  Panel::Type ReturnToPreviousPanelWithDelay(float delay);
  void AddToPreviousPanels(Panel::Type panelType, bool isPopup, bool removePreviousPanels);
  void RemoveFromPreviousPanels(Panel::Type panelTypeToRemove);

  Panel::Type GetTopPanelOrPopupType() const { return TypeOf(_topPanelOrPopup.Get()); }
  Panel::Type GetCurrentPanelType() const { return TypeOf(_currentPanel.Get()); }
  Panel::Type GetLastPanelType() const { return TypeOf(_lastShownPanel.Get()); }
  Panel::Type GetFirstPreviousPanelType() const;
  Panel::Type TopPanelType() const { return GetTopPanelOrPopupType(); }
  // The top panel as an upgrade panel; none when there is no top or it is no upgrade panel.
  PanelUpgrade* GetCurrentPanelAsPanelUpgrade() const;
  Panel* TopPanelOrPopup() const { return _topPanelOrPopup.Get(); }
  Panel* CurrentPanel() const { return _currentPanel.Get(); }
  // Panels to go back to, bottom first.
  std::vector<Panel*> PreviousPanels() const;

  // A panel over the game panel is open (not the fade between levels): Escape and B close it
  // instead of pausing.
  bool HasPanelToClose() const;
  // A popup is on top (the avatar waits while one is open).
  bool IsPopupOnTop() const;
  // What Escape and B do: the top panel's close button.
  void CloseTopPanel();

 private:
  // Hides the banner strip and stops its advertisement (no refreshes, no impressions), or
  // shows both again.
  void ToggleBannerStrip();
  Panel* SelectPanel(Panel::Type panelType);
  static Panel::Type TypeOf(const Panel* panel) {
    return panel ? panel->panelType : Panel::Type::None;
  }
  void RaiseOpened(Panel::Type panelType) const;

  engine::ObjectRef<Panel> _topPanelOrPopup;
  engine::ObjectRef<Panel> _currentPanel;
  engine::ObjectRef<Panel> _lastShownPanel;
  engine::ObjectRef<Panel> _tempPanel;
  std::vector<engine::ObjectRef<Panel>> _previousPanels;
  bool _isDuplicate = false;

  static inline engine::SingleInstance<UIManager> _instance;
};

}  // namespace game
