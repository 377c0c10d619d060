// A store of named animation parameters (bool, float, trigger) that game code sets and the
// renderer may read for simple procedural animation. Parameters are found by name or by
// the hash of the name (StringToHash), as game code does both.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  static std::uint32_t StringToHash(std::string_view name);

  // Playback speed multiplier for whatever animation reads the parameters.
  float speed = 1.0f;

  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(std::uint32_t id, bool value) { _bools[id] = value; }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(std::uint32_t id) const;

  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(std::uint32_t id, float value) { _floats[id] = value; }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(std::uint32_t id) const;

  // A trigger stays set until something consumes it (ConsumeTrigger) or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(std::uint32_t id) { _triggers[id] = true; }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(std::uint32_t id) { _triggers.erase(id); }
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
  bool IsTriggerSet(std::uint32_t id) const { return _triggers.count(id) > 0; }
  // True once per SetTrigger: reads and clears it.
  bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
  bool ConsumeTrigger(std::uint32_t id) { return _triggers.erase(id) > 0; }

 private:
  std::unordered_map<std::uint32_t, bool> _bools;
  std::unordered_map<std::uint32_t, float> _floats;
  std::unordered_map<std::uint32_t, bool> _triggers;
};

}  // namespace engine
