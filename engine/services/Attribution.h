// The attribution service: tracks events by their account token. Local runs append JSON
// lines to a file in the data folder; tests record.
#pragma once

#include <string>

namespace engine {

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void TrackEvent(const std::string& eventToken) = 0;
};

class NullAttribution final : public Attribution {
 public:
  void TrackEvent(const std::string&) override {}
};

}  // namespace engine
