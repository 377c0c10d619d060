// Haptic feedback for game events, honouring the player's haptics switch (the saved
// isHapticOn). The feedback is played through the world's haptics service.
#pragma once

#include "engine/services/Haptics.h"

namespace game {

class VibrationManager {
 public:
  // Nothing when haptics are switched off. Requests play one step firmer than asked: a
  // medium impact as a heavy one, every other kind as a medium impact.
  static void Vibrate(engine::HapticKind kind);
};

}  // namespace game
