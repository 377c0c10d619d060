// The attribution service of local runs: every tracked event is one JSON object on a line
// of a file (normally "attribution.jsonl" in the data folder):
//   {"event_token":"k3m9qa","time":"2024-05-01T12:00:00.250Z"}
// May be called from any thread.
#pragma once

#include <filesystem>
#include <string>

#include "engine/services/Attribution.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

class JsonLinesAttribution final : public Attribution {
 public:
  // The time stamp of a line; JsonLinesFile::UtcNow unless a test gives its own.
  using Clock = JsonLinesFile::Clock;

  static constexpr const char* kFileName = "attribution.jsonl";
  static constexpr const char* kLogName = "Attribution";

  explicit JsonLinesAttribution(std::filesystem::path file, Clock clock = {});

  void TrackEvent(const std::string& eventToken) override;

  const std::filesystem::path& File() const { return _out.File(); }
  bool IsWriting() const { return _out.IsWriting(); }

 private:
  JsonLinesFile _out;
};

}  // namespace engine
