/*
 * Keeps a list of machines without duplicates, filled from two sources: a scene search in Start
 * and the UnlockSewing event while the manager is enabled. Both go through AddToList, so it does
 * not matter which reports a machine first.
 */
#include "game/production/SewingMachineManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/core/EventBus.h"
#include "game/production/SewingMachine.h"

namespace game {

SewingMachine* SewingMachineManager::GetSewingMachineByObjectName(
    Enums::ObjectName sewingName) const {
  // References whose machine is gone are skipped here, not removed, so the list can be longer than
  // the number of live machines.
  for (const auto& machine : activeSewingMachineList)
    if (SewingMachine* m = machine.Get(); m && m->objectName == sewingName) return m;
  return nullptr;
}

void SewingMachineManager::AddToList(SewingMachine* machine) {
  if (!machine) return;
  const bool known = std::any_of(activeSewingMachineList.begin(), activeSewingMachineList.end(),
                                 [machine](const auto& ref) { return ref.Get() == machine; });
  if (!known) activeSewingMachineList.emplace_back(machine);
}

void SewingMachineManager::OnEnable() {
  EventManager::Get<UnlockSewing>().AddListener(
      engine::Delegate<SewingMachine*>::Bind<&SewingMachineManager::AddToList>(this));
}

void SewingMachineManager::OnDisable() {
  // The delegate must bind the same method and object as in OnEnable for the listener to be
  // matched.
  EventManager::Get<UnlockSewing>().RemoveListener(
      engine::Delegate<SewingMachine*>::Bind<&SewingMachineManager::AddToList>(this));
}

void SewingMachineManager::Start() {
  for (SewingMachine* machine : engine::FindObjectsOfType<SewingMachine>()) AddToList(machine);
}

}  // namespace game
