/*
 * Maps each haptic kind to the fixed text of its name.
 */
#include "engine/services/Haptics.h"

namespace engine {

std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return "Selection";
    case HapticKind::Success:
      return "Success";
    case HapticKind::Warning:
      return "Warning";
    case HapticKind::Failure:
      return "Failure";
    case HapticKind::LightImpact:
      return "LightImpact";
    case HapticKind::MediumImpact:
      return "MediumImpact";
    case HapticKind::HeavyImpact:
      return "HeavyImpact";
    case HapticKind::RigidImpact:
      return "RigidImpact";
    case HapticKind::SoftImpact:
      return "SoftImpact";
    case HapticKind::None:
      return "None";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; with no default case,
  // compilers can warn when a new kind is left out.
  return "?";
}

}  // namespace engine
