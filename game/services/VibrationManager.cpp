/*
 * Plays a haptic through the current services, but only while a save manager exists and its saved
 * switch is on; with no manager the request is dropped silently.
 */
#include "game/services/VibrationManager.h"

#include "engine/services/Services.h"
#include "game/persistence/SaveManager.h"

namespace game {

void VibrationManager::Vibrate(engine::HapticKind kind) {
  const SaveManager* saves = SaveManager::Instance();
  if (!saves || !saves->state.isHapticOn) return;
  const engine::HapticKind played = kind == engine::HapticKind::MediumImpact
                                        ? engine::HapticKind::HeavyImpact
                                        : engine::HapticKind::MediumImpact;
  engine::Services::Current().Haptic().Play(played);
}

}  // namespace game
