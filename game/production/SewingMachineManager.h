// STAND-IN for the machine registry until the machines announce themselves: the list of
// machines in play and the look-up by name that a roller restoring its saved rope link makes.
#pragma once

#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/core/Enums.h"
#include "game/core/MonoSingleton.h"

namespace game {

class SewingMachine;

class SewingMachineManager : public MonoSingleton<SewingMachineManager> {
 public:
  // The machines in play.
  std::vector<engine::ObjectRef<SewingMachine>> activeSewingMachineList;

  // The first machine of the list with that name, or null.
  SewingMachine* GetSewingMachineByObjectName(Enums::ObjectName sewingName) const;
};

}  // namespace game
