/*
 * Writes one log line per start request and keeps no state.
 */
#include "game/services/DebugOptions.h"

#include "engine/core/Log.h"

namespace game {

void DebugOptions::OnStartup() {
  engine::Log::Info("Debug options panel requested");
}

}  // namespace game
