/*
 * Fills a gauge while the pad's trigger is occupied and opens an upgrade panel when it is full.
 * Start finds the object to upgrade, OnTriggerStay raises the gauge step by step and hands that
 * object to the panel's container, and OnTriggerExit closes the panel and empties the gauge. One
 * flag limits this to one opening per stay, and the remembered panel tells the exit what it may
 * close.
 */
#include "game/unlocks/UpgradableObjectUpgradeBox.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/player/PlayerUpgrades.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"
#include "game/workers/PlayerUpgradesWorker.h"

namespace game {

UpgradableObject* UpgradableObjectUpgradeBox::FindObject(engine::GameObject& pad, int panelType) {
  switch (static_cast<Panel::Type>(panelType)) {
    case Panel::Type::PlayerUpgrade:
      return engine::FindObjectOfType<PlayerUpgrades>(true);
    case Panel::Type::WorkerUpgrade:
      return engine::FindObjectOfType<PlayerUpgradesWorker>(true);
    default:
      return pad.GetComponentInParent<UpgradableObject>();
  }
}

void UpgradableObjectUpgradeBox::Start() {
  _obj = FindObject(gameObject(), panelType);
  if (!_obj)
    engine::Log::Info("UpgradableObjectUpgradeBox: {} has no object to upgrade",
                      gameObject().Name());
}

// The filler's vertical scale is the only store of the progress. Without a filler this reads 0
// every time, so the steps do not add up.
float UpgradableObjectUpgradeBox::Fill() const {
  const engine::GameObject* filler = upgradeAreaFiller.Get();
  return filler ? filler->transform().LocalScale().y : 0.0f;
}

void UpgradableObjectUpgradeBox::SetFill(float fill) {
  if (engine::GameObject* filler = upgradeAreaFiller.Get())
    filler->transform().SetLocalScale({1.0f, fill, 1.0f});
}

void UpgradableObjectUpgradeBox::OnTriggerEnter(engine::Collider&) {
  _openedUI = false;
}

void UpgradableObjectUpgradeBox::OnTriggerStay(engine::Collider&) {
  if (_openedUI) return;
  const Player* player = Player::Instance();
  const PlayerJoystickMovement* movement = player ? player->PlayerJoystickMovement() : nullptr;
  if (movement && !movement->canMove()) return;
  // At a fill speed of 1 and a physics step of 0.02 seconds, the gauge takes about 50 steps, or
  // one second, to fill.
  const float fill = std::clamp(Fill() + fillSpeed * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
  SetFill(fill);
  if (fill < 1.0f) return;
  // Set before the checks below, so a missing UI or object is not tried again on each step of this
  // stay.
  _openedUI = true;
  UIManager* ui = UIManager::Instance();
  if (!ui || !_obj) return;
  ui->ShowPanel(static_cast<Panel::Type>(panelType), false, false);
  PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade();
  _openedPanel = panel;
  if (panel)
    if (UpgradesContainer* container = panel->GetUpgradesContainer())
      container->Initialize(_obj.Get());
}

void UpgradableObjectUpgradeBox::OnTriggerExit(engine::Collider&) {
  // Only the panel this stay opened, and only while it is still on top: walking over a pad
  // must not close a popup something else opened meanwhile.
  if (_openedUI)
    if (UIManager* ui = UIManager::Instance();
        ui && _openedPanel && ui->TopPanelOrPopup() == _openedPanel.Get())
      ui->ReturnToPreviousPanel();
  _openedUI = false;
  _openedPanel.Reset();
  SetFill(0.0f);
}

}  // namespace game
