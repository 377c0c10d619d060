// Attribution for tests: keeps every tracked token in order.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Attribution.h"

namespace engine {

// One mutex guards the token list, so one thread may track events while another reads or clears
// them.
class RecordingAttribution final : public Attribution {
 public:
  void TrackEvent(const std::string& eventToken) override {
    std::lock_guard lock(_mutex);
    _tokens.push_back(eventToken);
  }

  // Returns a copy made under the lock; a reference would let the caller read while another thread
  // appends.
  std::vector<std::string> Tokens() const {
    std::lock_guard lock(_mutex);
    return _tokens;
  }
  void Clear() {
    std::lock_guard lock(_mutex);
    _tokens.clear();
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _tokens;
};

}  // namespace engine
