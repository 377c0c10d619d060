// The desktop's haptics: each kind becomes a short rumble of the gamepad the input mapper
// has open. Without a window (before RunDesktop opens one, after it closes) or without a
// connected pad a request does nothing.
#pragma once

#include "engine/services/Haptics.h"

namespace app {

class InputMapper;

class GamepadHaptics final : public engine::Haptics {
 public:
  void Play(engine::HapticKind kind) override;

  // The mapper of the open window, or nullptr once it is gone.
  void Attach(InputMapper* mapper) { _mapper = mapper; }

  // Rumble strengths (0..1, low and high frequency motors) and length of each kind.
  struct Rumble {
    float low = 0.0f;
    float high = 0.0f;
    int milliseconds = 0;
  };
  static Rumble RumbleOf(engine::HapticKind kind);

 private:
  InputMapper* _mapper = nullptr;
};

}  // namespace app
