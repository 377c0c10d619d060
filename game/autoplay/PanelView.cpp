/*
 * Rebuilds a snapshot of the top upgrade panel from the live UI objects. Refresh clears the old
 * snapshot first and returns at the first failed check, so a panel that is not ready reads as
 * closed with no entries. For each shown holder, WrittenNumber reads the price and PressPoint
 * takes the press positions from the event system's layout.
 */
#include "game/autoplay/PanelView.h"

#include <charconv>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/balance/Upgrade.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"

namespace game {

namespace {

// The middle of a button that is on the screen and takes presses now.
std::optional<glm::vec2> PressPoint(const engine::Button* button) {
  if (!button || !button->interactable || !button->gameObject().ActiveInHierarchy())
    return std::nullopt;
  // The layout entry has its own interactable and raycast flags, so a button whose own flag is on
  // can still give no point.
  const engine::UiTree::Entry* entry = engine::EventSystem::Current().EntryOf(button->gameObject());
  if (!entry || !entry->interactable || !entry->blocksRaycasts) return std::nullopt;
  return entry->screenRect.Center();
}

// The whole text must be a number that fits an int: "250" gives 250, but "1.5K" stops after the 1
// and gives none, as does an empty text.
std::optional<int> WrittenNumber(const engine::Text* text) {
  if (!text) return std::nullopt;
  int value = 0;
  const char* begin = text->text.data();
  const char* end = begin + text->text.size();
  const auto [last, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || last != end) return std::nullopt;
  return value;
}

}  // namespace

void PanelView::Refresh() {
  _open = false;
  _popup = false;
  _entries.clear();
  const UIManager* ui = UIManager::Instance();
  const PanelUpgrade* panel = ui ? ui->GetCurrentPanelAsPanelUpgrade() : nullptr;
  if (!panel || !panel->gameObject().ActiveInHierarchy()) return;
  // A pop-up pops in with its content locked: nothing to press yet.
  if (const engine::CanvasGroup* group = panel->panelItemsContainerCanvasGroup.Get())
    if (!group->interactable) return;
  // Not laid out yet (opened during this frame's step): nothing stands on the screen.
  if (!engine::EventSystem::Current().EntryOf(panel->gameObject())) return;
  const UpgradesContainer* container = panel->GetUpgradesContainer();
  if (!container) return;
  _open = true;
  _popup = ui->IsPopupOnTop();
  for (const UpgradesContainerUpgradeHolder* holder : container->Holders()) {
    // Skipped holders leave no gap, so an entry's index need not match its holder's place in
    // Holders().
    if (!holder || !holder->gameObject().ActiveInHierarchy() || !holder->CurrentUpgrade()) continue;
    Entry entry;
    entry.type = holder->CurrentUpgrade()->upgradeType;
    if (const engine::Text* name = holder->upgradeNameText.Get()) entry.name = name->text;
    if (entry.name.empty())  // an offer pop-up names its offer in the title
      if (const engine::Text* title = holder->offerTitleText.Get()) entry.name = title->text;
    if (const UpgradableObjectButton* buy = holder->upgradeButton.Get();
        buy && buy->gameObject().ActiveInHierarchy()) {
      // Read apart from buyAt: a shown button that takes no presses still gives its price.
      entry.price = WrittenNumber(buy->upgradeCostText.Get());
      entry.buyAt = PressPoint(buy->Button());
    }
    if (const UpgradableObjectButtonRewarded* video = holder->upgradeButtonRewarded.Get()) {
      entry.videoAt = PressPoint(video->Button());
      // While loading shows, videoAt may be set with videoReady false.
      entry.videoReady = entry.videoAt.has_value() && !video->LoadingActive();
    }
    if (const UpgradableObjectButton* no = holder->noThanksButton.Get())
      entry.noThanksAt = PressPoint(no->Button());
    _entries.push_back(std::move(entry));
  }
}

}  // namespace game
