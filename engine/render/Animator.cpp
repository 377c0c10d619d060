#include "engine/render/Animator.h"

namespace engine {

std::uint32_t Animator::StringToHash(std::string_view name) {
  // FNV-1a: stable across runs and builds, which saved or logged ids need.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

bool Animator::GetBool(std::uint32_t id) const {
  auto it = _bools.find(id);
  return it != _bools.end() && it->second;
}

float Animator::GetFloat(std::uint32_t id) const {
  auto it = _floats.find(id);
  return it == _floats.end() ? 0.0f : it->second;
}

}  // namespace engine
