/*
 * Builds the column of upgrade entries for one object and keeps their buttons up to date. Both
 * Initialize forms end in Rebuild, which drops the old entries and makes one per configured type.
 * While enabled, the container listens for UpgradeApplied, so a purchase made in one entry
 * refreshes the price and state of its neighbours as well.
 */
#include "game/ui/UpgradesContainer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/core/EventBus.h"
#include "game/ui/Panel.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"

namespace game {

void UpgradesContainer::Awake() {
  _containedPanel = gameObject().GetComponentInParent<Panel>();
}

void UpgradesContainer::OnEnable() {
  EventManager::Get<UpgradeApplied>().AddListener(
      engine::Delegate<Upgrade*>::Bind<&UpgradesContainer::OnUpgradeApplied>(this));
}

void UpgradesContainer::OnDisable() {
  EventManager::Get<UpgradeApplied>().RemoveListener(
      engine::Delegate<Upgrade*>::Bind<&UpgradesContainer::OnUpgradeApplied>(this));
}

void UpgradesContainer::OnUpgradeApplied(Upgrade*) {
  for (UpgradesContainerUpgradeHolder* holder : Holders()) holder->CheckButtonStates();
}

void UpgradesContainer::Initialize(UpgradableObject* o) {
  if (o) obj = o;
  // -1 stands for no brand; Rebuild passes a brand on from 0 upwards.
  Rebuild(-1);
}

void UpgradesContainer::Initialize(UpgradableObject* o, int brandIndex) {
  if (o) obj = o;
  Rebuild(brandIndex);
}

void UpgradesContainer::Rebuild(int brandIndex) {
  // The old entries must be switched off before new ones are initialized: an entry clears the
  // player's isPopUpOn when disabled and sets it when initialized, so the reverse order would
  // leave it off.
  for (auto& holder : _upgradeHolders)
    if (UpgradesContainerUpgradeHolder* h = holder.Get()) {
      // Switched off first, so the old entry lets go of its buttons before the new one fills.
      h->gameObject().SetActive(false);
      engine::Destroy(&h->gameObject());
    }
  _upgradeHolders.clear();
  if (!upgradeHolderTemplate) return;
  const GameUpgradesManager* upgrades = GameUpgradesManager::Instance();
  int index = 0;
  for (UpgradeType type : upgradeTypes) {
    UpgradesContainerUpgradeHolder* holder = upgradeHolderTemplate(&transform());
    if (!holder) continue;
    if (auto* rt = holder->gameObject().GetComponent<engine::RectTransform>())
      rt->SetAnchoredPosition({rt->AnchoredPosition().x, -entrySpacing * index});
    // Counted only for entries really made, so a type the template declines leaves no gap. At a
    // spacing of 150 the third entry sits at -300.
    ++index;
    auto upgrade = upgrades ? upgrades->GetUpgradeByUpgradeType(type) : nullptr;
    // The entry is still initialized with the null upgrade and keeps its place in the column; it
    // then ignores its buy and advertisement clicks.
    if (!upgrade)
      engine::Log::Error("UpgradesContainer: the level has no upgrade {}", EnumName(type));
    if (brandIndex >= 0)
      holder->Initialize(upgrade, obj.Get(), brandIndex);
    else
      holder->Initialize(upgrade, obj.Get());
    _upgradeHolders.emplace_back(holder);
  }
}

std::vector<UpgradesContainerUpgradeHolder*> UpgradesContainer::Holders() const {
  std::vector<UpgradesContainerUpgradeHolder*> out;
  // Entries destroyed since the last rebuild are left out, so callers get no null pointers.
  for (const auto& holder : _upgradeHolders)
    if (UpgradesContainerUpgradeHolder* h = holder.Get()) out.push_back(h);
  return out;
}

}  // namespace game
