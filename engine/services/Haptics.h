// The haptics service: plays a short haptic feedback of a kind. The desktop rumbles a
// connected gamepad; headless runs and a machine without a pad feel nothing; tests record.
#pragma once

#include <string_view>

namespace engine {

// The feedback kinds a haptics library offers.
enum class HapticKind {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
  None,
};

std::string_view HapticKindName(HapticKind kind);

class Haptics {
 public:
  virtual ~Haptics() = default;
  // Fire and forget; a device without haptics ignores it.
  virtual void Play(HapticKind kind) = 0;
};

// The stand-in when nothing can vibrate.
class NullHaptics final : public Haptics {
 public:
  void Play(HapticKind) override {}
};

}  // namespace engine
