// Calls the boot and the level change make into parts of the game that are built on top
// of them: the avatar's joystick lock (PlayerJoystickMovement::CanMove), the attribution
// milestones (TundrelAdvertisementManager::SendMilestoneLevelEvent) and the debug options
// panel. Each owner registers its function when it exists; until then a call is a no-op
// (the milestone and the debug panel leave a log line, so a run still shows them).
// One set per world, so tests never see each other's hooks.
#pragma once

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"

namespace game {

class LevelFlowHooks : public engine::WorldSystem {
 public:
  static constexpr int kOrder = 0;
  static LevelFlowHooks& Current() { return engine::World::Current().GetSystem<LevelFlowHooks>(); }

  // true lets the avatar move, false locks it.
  std::function<void(bool)> canMove;
  std::function<void(int)> sendMilestoneLevelEvent;
  std::function<void()> initDebugOptions;

  void CanMove(bool value) const {
    if (canMove) canMove(value);
  }
  void SendMilestoneLevelEvent(int levelCounter) const {
    if (sendMilestoneLevelEvent)
      sendMilestoneLevelEvent(levelCounter);
    else
      engine::Log::Info("Milestone level event for level {}", levelCounter);
  }
  void InitDebugOptions() const {
    if (initDebugOptions)
      initDebugOptions();
    else
      engine::Log::Info("Debug options panel requested");
  }
};

}  // namespace game
