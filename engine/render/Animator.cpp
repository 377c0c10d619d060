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

}  // namespace engine
