#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/ui/PanelUpgrade.h"

namespace game {

void UIManager::Awake() {
  if (!_instance) _instance = this;
}

Panel* UIManager::SelectPanel(Panel::Type panelType) const {
  switch (panelType) {
    case Panel::Type::InfiniteRope:
      return InfiniteRopePanel.Get();
    case Panel::Type::UpgradeRope:
      return UpgradeRopePanel.Get();
    case Panel::Type::OfferRope:
      return OfferRopePanel.Get();
    case Panel::Type::OfferModel:
      return OfferModelPanel.Get();
    default:
      return nullptr;
  }
}

void UIManager::ShowPanel(Panel::Type panelType, bool isPopup, bool removePreviousPanels) {
  Panel* panel = SelectPanel(panelType);
  if (!panel) {
    engine::Log::Info("UIManager: no panel for type {}", static_cast<int>(panelType));
    return;
  }
  if (removePreviousPanels) {
    for (auto& previous : _previous)
      if (Panel* p = previous.Get()) p->gameObject().SetActive(false);
    _previous.clear();
  }
  if (Panel* top = _top.Get(); top && top != panel) {
    if (!isPopup) top->gameObject().SetActive(false);
    _previous.emplace_back(top);
  }
  _top = panel;
  panel->gameObject().SetActive(true);
}

void UIManager::ReturnToPreviousPanel() {
  if (Panel* top = _top.Get()) top->gameObject().SetActive(false);
  _top.Reset();
  while (!_previous.empty() && !_top) {
    _top = _previous.back();
    _previous.pop_back();
  }
  if (Panel* top = _top.Get()) top->gameObject().SetActive(true);
}

PanelUpgrade* UIManager::GetCurrentPanelAsPanelUpgrade() const {
  return dynamic_cast<PanelUpgrade*>(_top.Get());
}

Panel::Type UIManager::TopPanelType() const {
  const Panel* top = _top.Get();
  return top ? top->panelType : Panel::Type::None;
}

}  // namespace game
