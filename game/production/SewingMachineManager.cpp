#include "game/production/SewingMachineManager.h"

#include "game/production/SewingMachine.h"

namespace game {

SewingMachine* SewingMachineManager::GetSewingMachineByObjectName(
    Enums::ObjectName sewingName) const {
  for (const auto& machine : activeSewingMachineList)
    if (SewingMachine* m = machine.Get(); m && m->objectName == sewingName) return m;
  return nullptr;
}

}  // namespace game
