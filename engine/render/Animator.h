// A store of named animation parameters (bool, float, trigger) that game code sets and the
// renderer may read for simple procedural animation. Parameters are found by name or by
// the hash of the name (StringToHash), as game code does both.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  static std::uint32_t StringToHash(std::string_view name);

  // Playback speed multiplier for whatever animation reads the parameters.
  float speed = 1.0f;

  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(std::uint32_t id, bool value) { Slot(_bools, id) = value; }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(std::uint32_t id) const {
    const bool* v = Find(_bools, id);
    return v && *v;
  }

  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(std::uint32_t id, float value) { Slot(_floats, id) = value; }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(std::uint32_t id) const {
    const float* v = Find(_floats, id);
    return v ? *v : 0.0f;
  }

  // A trigger stays set until something consumes it (ConsumeTrigger) or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(std::uint32_t id) { Slot(_triggers, id) = true; }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(std::uint32_t id) { ConsumeTrigger(id); }
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
  bool IsTriggerSet(std::uint32_t id) const {
    const bool* v = Find(_triggers, id);
    return v && *v;
  }
  // True once per SetTrigger: reads and clears it.
  bool ConsumeTrigger(std::string_view name) { return ConsumeTrigger(StringToHash(name)); }
  bool ConsumeTrigger(std::uint32_t id) {
    bool* v = Find(_triggers, id);
    return v && std::exchange(*v, false);
  }

 private:
  // A character has a handful of parameters, read every frame by its animation: a short flat
  // list searched in place beats a hash map's scattered nodes.
  template <typename T>
  using Store = std::vector<std::pair<std::uint32_t, T>>;
  template <typename T>
  static T* Find(Store<T>& store, std::uint32_t id) {
    for (auto& [key, value] : store)
      if (key == id) return &value;
    return nullptr;
  }
  template <typename T>
  static const T* Find(const Store<T>& store, std::uint32_t id) {
    for (const auto& [key, value] : store)
      if (key == id) return &value;
    return nullptr;
  }
  template <typename T>
  static T& Slot(Store<T>& store, std::uint32_t id) {
    if (T* v = Find(store, id)) return *v;
    return store.emplace_back(id, T{}).second;
  }

  Store<bool> _bools;
  Store<float> _floats;
  Store<bool> _triggers;  // false once consumed or reset
};

}  // namespace engine
