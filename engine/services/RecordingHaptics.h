// Haptics for tests: keeps every requested kind in order.
#pragma once

#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

class RecordingHaptics final : public Haptics {
 public:
  void Play(HapticKind kind) override { _played.push_back(kind); }

  const std::vector<HapticKind>& Played() const { return _played; }
  void Clear() { _played.clear(); }

 private:
  std::vector<HapticKind> _played;
};

}  // namespace engine
