#include "game/ui/UpgradeEffect.h"

#include <fmt/format.h>

#include <cmath>

#include "game/production/RoboticArmController.h"

namespace game {

namespace {

struct Wording {
  const char* label;
  const char* unit;  // after each figure ("" for a count)
  int decimals;
};

// The effect of a level's value as the player meets it.
bool Describe(UpgradeType type, float value, Wording& wording, float& shown) {
  shown = value;
  switch (type) {
    case UpgradeType::PlayerCapacity:
      wording = {"Stack", "", 0};
      return true;
    case UpgradeType::PlayerCollectSpeed:
      wording = {"Pick-up", " s", 2};
      return true;
    case UpgradeType::RollerCapacity:
      wording = {"Spool", " clothes", 0};
      return true;
    case UpgradeType::SewingMachineRopeCapacity:
      wording = {"Ropes", "", 0};
      return true;
    case UpgradeType::SewingMachineSpeed:
      // The value is the arm's speed; what the player sees is the time a garment takes.
      wording = {"Sewing", " s", 1};
      shown = RoboticArmController::SecondsPerGarment(value);
      return true;
    case UpgradeType::WorkerHire:
      wording = {"Workers", "", 0};
      return true;
    case UpgradeType::WorkerCapacity:
      wording = {"Worker stack", "", 0};
      return true;
    case UpgradeType::WorkerSpeed:
      wording = {"Worker speed", " m/s", 1};
      return true;
    default:
      return false;
  }
}

std::string Figure(float value, const Wording& wording) {
  return fmt::format("{:.{}f}{}", value, wording.decimals, wording.unit);
}

}  // namespace

std::string UpgradeEffect::Line(UpgradeType type, const std::vector<float>& values, int level) {
  if (level < 0 || level >= static_cast<int>(values.size())) return {};
  Wording wording{};
  float now = 0.0f;
  if (!Describe(type, values[static_cast<std::size_t>(level)], wording, now)) return {};
  if (level + 1 >= static_cast<int>(values.size()))
    return fmt::format("{} {}", wording.label, Figure(now, wording));
  float next = 0.0f;
  Describe(type, values[static_cast<std::size_t>(level + 1)], wording, next);
  // "→" is U+2192; the HUD's font carries the arrows.
  return fmt::format("{} {} \u2192 {}", wording.label, Figure(now, wording), Figure(next, wording));
}

}  // namespace game
