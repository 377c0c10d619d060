// The machines in play, and the look-up by name a roller restoring its saved rope link makes.
// The machines on the floor when the manager first runs join at once; a machine opened later
// by its unlock pad joins through the UnlockSewing event.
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
  // Adds `machine` once (the UnlockSewing handler).
  void AddToList(SewingMachine* machine);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace game
