#include "app/desktop/GamepadHaptics.h"

#include "app/desktop/InputMapper.h"

namespace app {

GamepadHaptics::Rumble GamepadHaptics::RumbleOf(engine::HapticKind kind) {
  using engine::HapticKind;
  // Impacts are short knocks that grow with their weight; the outcomes last a little longer
  // so they read as a message rather than a bump.
  switch (kind) {
    case HapticKind::Selection:
      return {0.10f, 0.20f, 25};
    case HapticKind::LightImpact:
      return {0.25f, 0.15f, 40};
    case HapticKind::MediumImpact:
      return {0.50f, 0.30f, 60};
    case HapticKind::HeavyImpact:
      return {0.90f, 0.60f, 90};
    case HapticKind::RigidImpact:
      return {0.60f, 0.90f, 45};
    case HapticKind::SoftImpact:
      return {0.35f, 0.10f, 80};
    case HapticKind::Success:
      return {0.30f, 0.60f, 120};
    case HapticKind::Warning:
      return {0.60f, 0.40f, 150};
    case HapticKind::Failure:
      return {0.80f, 0.30f, 200};
    case HapticKind::None:
      break;
  }
  return {};
}

void GamepadHaptics::Play(engine::HapticKind kind) {
  const Rumble rumble = RumbleOf(kind);
  if (!_mapper || rumble.milliseconds <= 0) return;
  _mapper->Rumble(rumble.low, rumble.high, rumble.milliseconds);
}

}  // namespace app
