/*
 * Decides which panel is in front and where closing it leads. _topPanelOrPopup is the panel in
 * front, _currentPanel the last full panel, and _previousPanels the stack to go back through.
 * ShowPanel pushes the old top and brings up a new one, ReturnToPreviousPanel pops the stack, and
 * both move the backdrop along before they tell the OpenedPanel listeners. Escape or the gamepad's
 * East button goes through the top panel's own close handler, not straight to the stack.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/core/EventBus.h"
#include "game/services/GameAdvertisementManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelTransitionPanel.h"
#include "game/ui/PanelUpgrade.h"

namespace game {

void UIManager::Awake() {
  if (_instance) {
    // A second manager (the boot scene built again): only this component goes.
    _isDuplicate = true;
    // Start and Update return at once on _isDuplicate, so a call that still reaches this component
    // does nothing.
    engine::Destroy(this);
    return;
  }
  _instance = this;
}

void UIManager::OnEnable() {
  EventManager::Get<game::ToggleBannerStrip>().AddListener(
      engine::Delegate<>::Bind<&UIManager::ToggleBannerStrip>(this), &gameObject());
}

void UIManager::OnDisable() {
  EventManager::Get<game::ToggleBannerStrip>().RemoveListener(
      engine::Delegate<>::Bind<&UIManager::ToggleBannerStrip>(this), &gameObject());
}

void UIManager::ToggleBannerStrip() {
  engine::GameObject* banner = bannerPanel.Get();
  if (!banner) {
    engine::Log::Info("No banner panel to toggle");
    return;
  }
  // The strip's own active state serves as the switch, and the advertisement manager is given the
  // same new value so that the two agree.
  const bool shown = !banner->ActiveSelf();
  banner->SetActive(shown);
  if (GameAdvertisementManager* ads = GameAdvertisementManager::Instance())
    ads->SetBannerActive(shown);
}

void UIManager::Start() {
  // A panel brought up before Start keeps its place; the game panel opens by itself only when
  // nothing is in front.
  if (_isDuplicate || _topPanelOrPopup) return;
  if (gamePanel) ShowPanel(Panel::Type::Game);
}

void UIManager::Update() {
  if (_isDuplicate) return;
  const engine::InputState& input = engine::InputState::Current();
  if (input.KeyPressed(engine::Key::Escape) ||
      input.GamepadButtonPressed(engine::GamepadButton::East))
    CloseTopPanel();
}

// A type with a case overwrites _tempPanel even when its reference is empty, and then the answer
// is null. AddToPreviousPanels selects through here too, so the panel selected last need not be
// one that was shown.
Panel* UIManager::SelectPanel(Panel::Type panelType) {
  Panel* selected = nullptr;
  bool served = true;
  switch (panelType) {
    case Panel::Type::Game:
      selected = gamePanel.Get();
      break;
    case Panel::Type::Transition:
      selected = transitionPanel.Get();
      break;
    case Panel::Type::LockUI:
      selected = lockUIPanel.Get();
      break;
    case Panel::Type::Empty:
      selected = emptyPanel.Get();
      break;
    case Panel::Type::UpgradeSewing:
      selected = upgradeBuildingPanel.Get();
      break;
    case Panel::Type::InfiniteRope:
      selected = InfiniteRopePanel.Get();
      break;
    case Panel::Type::UpgradeRope:
      selected = UpgradeRopePanel.Get();
      break;
    case Panel::Type::WorkerUpgrade:
      selected = WorkerUpgradePanel.Get();
      break;
    case Panel::Type::HireMePopup:
      selected = HireMePopupPanel.Get();
      break;
    case Panel::Type::PlayerUpgrade:
      selected = PlayerUpgradePanel.Get();
      break;
    case Panel::Type::ModelPurchase:
      selected = ModelPurchasePanel.Get();
      break;
    case Panel::Type::OfferRope:
      selected = OfferRopePanel.Get();
      break;
    case Panel::Type::OfferModel:
      selected = OfferModelPanel.Get();
      break;
    case Panel::Type::BlackFriday:
      selected = BlackFridayPanel.Get();
      break;
    case Panel::Type::SummerSale:
      selected = SummerSalePanel.Get();
      break;
    case Panel::Type::OfferBrand:
      selected = OfferBrandPanel.Get();
      break;
    case Panel::Type::WınterSale:
      selected = WinterSalePanel.Get();
      break;
    case Panel::Type::PrideMonth:
      selected = PrideMonthSalePanel.Get();
      break;
    default:
      served = false;
      break;
  }
  // A type without a panel answers the panel selected last.
  if (served) _tempPanel = selected;
  return _tempPanel.Get();
}

void UIManager::RaiseOpened(Panel::Type panelType) const {
  // The loop runs over a copy, so a listener may add or remove listeners while it is being called.
  const auto listeners = OpenedPanel;
  for (const auto& listener : listeners)
    if (listener) listener(panelType);
}

// Example: a popup shown over Game leaves Game active and the stack holds Game. A second popup
// hides the first, and the stack holds Game, then the first popup. A full panel shown straight
// over Game hides Game instead.
void UIManager::ShowPanel(Panel::Type panelType, bool isPopup, bool removePreviousPanels) {
  if (removePreviousPanels) _previousPanels.clear();
  Panel* panel = SelectPanel(panelType);
  if (!panel) {
    engine::Log::Info("UIManager: no panel for type {}", static_cast<int>(panelType));
    return;
  }
  panel->isCurrentlyPopup = panel->isAlwaysPopup || isPopup;
  // The first panel ever shown is a full panel.
  if (!_currentPanel) panel->isCurrentlyPopup = false;
  // Popups leave _currentPanel alone, so it still names the last full panel while they are up.
  if (!panel->isCurrentlyPopup) _currentPanel = panel;
  Panel* old = _topPanelOrPopup.Get();
  if (old) {
    // A popup over a full panel leaves the full panel visible under it.
    if (old->isCurrentlyPopup || !panel->isCurrentlyPopup) {
      old->isCurrentlyOpen = false;
      old->gameObject().SetActive(false);
    }
    if (!removePreviousPanels) _previousPanels.emplace_back(old);
    if (engine::GameObject* filter = old->filterImage.Get()) filter->SetActive(false);
  }
  _lastShownPanel = old;
  _topPanelOrPopup = panel;
  // Comes after the old top is switched off: if the same panel is shown again, it must end up
  // active with its backdrop on.
  panel->gameObject().SetActive(true);
  panel->isCurrentlyOpen = true;
  if (engine::GameObject* filter = panel->filterImage.Get()) filter->SetActive(true);
  // Listeners get the panel's own type, not the argument, and are called last so that their
  // queries see the new state.
  RaiseOpened(panel->panelType);
}

// Undoes one ShowPanel. With Game and a first popup on the stack and a second popup in front, the
// second is hidden, the first comes back and the stack holds Game alone.
Panel::Type UIManager::ReturnToPreviousPanel() {
  // Entries whose panel is gone (a test's torn-down floor) are skipped.
  while (!_previousPanels.empty() && !_previousPanels.back()) _previousPanels.pop_back();
  // With nothing to go back to, the top panel stays up and the caller gets None.
  if (_previousPanels.empty()) return Panel::Type::None;
  if (Panel* top = _topPanelOrPopup.Get()) {
    if (engine::GameObject* filter = top->filterImage.Get()) filter->SetActive(false);
    _lastShownPanel = top;
    top->gameObject().SetActive(false);
  }
  Panel* back = _previousPanels.back().Get();
  _previousPanels.pop_back();
  // Set before the panel is activated, so code that runs during activation and asks for the top
  // gets this panel.
  _topPanelOrPopup = back;
  back->gameObject().SetActive(true);
  if (!back->isCurrentlyPopup) _currentPanel = back;
  if (engine::GameObject* filter = back->filterImage.Get()) filter->SetActive(true);
  RaiseOpened(back->panelType);
  return back->panelType;
}

// The returned type is read from the stack now, while the return itself happens after the delay
// and uses the stack as it is then, so the two can differ. The callback checks its reference
// because the manager may be gone by that time.
Panel::Type UIManager::ReturnToPreviousPanelWithDelay(float delay) {
  const engine::ObjectRef<UIManager> self(this);
  engine::Tween::DelayedCall(
      delay,
      [self] {
        if (UIManager* ui = self.Get()) ui->ReturnToPreviousPanel();
      },
      false)
      .SetTarget(*this);
  return GetFirstPreviousPanelType();
}

// Stacks a panel without showing it, so that closing the present one leads there. The popup flag
// has to be settled here, because ReturnToPreviousPanel reads it and does not set it.
void UIManager::AddToPreviousPanels(Panel::Type panelType, bool isPopup,
                                    bool removePreviousPanels) {
  if (removePreviousPanels) _previousPanels.clear();
  Panel* panel = SelectPanel(panelType);
  if (!panel) return;
  panel->isCurrentlyPopup = panel->isAlwaysPopup || isPopup;
  // The bottom of the stack is always a full panel.
  if (_previousPanels.empty()) panel->isCurrentlyPopup = false;
  _previousPanels.emplace_back(panel);
}

// Drops every entry of the type, wherever it lies in the stack, and keeps the order of the rest.
// The panel in front is not touched.
void UIManager::RemoveFromPreviousPanels(Panel::Type panelTypeToRemove) {
  std::erase_if(_previousPanels, [panelTypeToRemove](const engine::ObjectRef<Panel>& entry) {
    return TypeOf(entry.Get()) == panelTypeToRemove;
  });
}

Panel::Type UIManager::GetFirstPreviousPanelType() const {
  return _previousPanels.empty() ? Panel::Type::None : TypeOf(_previousPanels.back().Get());
}

PanelUpgrade* UIManager::GetCurrentPanelAsPanelUpgrade() const {
  // Null when nothing is in front or when the top panel is of another kind.
  return dynamic_cast<PanelUpgrade*>(_topPanelOrPopup.Get());
}

// Oldest first, the next to return to last. An entry whose panel is gone comes out as null, so
// callers must check.
std::vector<Panel*> UIManager::PreviousPanels() const {
  std::vector<Panel*> out;
  for (const auto& entry : _previousPanels) out.push_back(entry.Get());
  return out;
}

// With an empty stack the answer is no, whatever is in front, since there is nothing to return to.
bool UIManager::HasPanelToClose() const {
  const Panel* top = _topPanelOrPopup.Get();
  // The fade between levels is no panel to close: it ends by itself.
  return top && top != gamePanel.Get() && top != transitionPanel.Get() && !_previousPanels.empty();
}

bool UIManager::IsPopupOnTop() const {
  const Panel* top = _topPanelOrPopup.Get();
  return top && top->isCurrentlyPopup;
}

void UIManager::CloseTopPanel() {
  if (!HasPanelToClose()) return;
  // The check above has ruled out an empty top. Calling the virtual handler lets a panel do its
  // own part first, such as turning down its offer or freeing the avatar.
  _topPanelOrPopup->OnCloseButtonClicked();
}

}  // namespace game
