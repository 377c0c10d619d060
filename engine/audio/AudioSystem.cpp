/*
 * Works out how positional sources are heard and passes the result to their voices. LateUpdate
 * reads the first registered listener's position and right axis once, then lets each registered
 * source update itself against them. AudioSource uses the same Spatialise when a voice starts, so
 * its first gain and pan already fit its place.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// How far to the side a sound may be panned: never all the way, which sounds unnatural.
constexpr float kPanWidth = 0.8f;
}  // namespace

SpatialMix Spatialise(const glm::vec3& listener, const glm::vec3& listenerRight,
                      const glm::vec3& source, float minDistance, float maxDistance) {
  SpatialMix out;
  glm::vec3 offset = source - listener;
  const float distance = glm::length(offset);
  if (distance > minDistance) {
    // The floor keeps the division below finite when both distances are equal.
    const float span = std::max(maxDistance - minDistance, 1e-3f);
    // With distances 2 and 18, a source 10 away gets t = 1 - 8/16 = 0.5 and so a gain of 0.25.
    const float t = std::clamp(1.0f - (distance - minDistance) / span, 0.0f, 1.0f);
    out.gain = t * t;  // quadratic: fades like a real room, not a ramp
  }
  // Height counts towards the distance above but not towards the pan.
  offset.y = 0.0f;
  glm::vec3 right = listenerRight;
  right.y = 0.0f;
  const float flat = glm::length(offset);
  const float rightLength = glm::length(right);
  // A source straight overhead has no side, so it stays in the centre instead of dividing by zero.
  if (flat > 1e-3f && rightLength > 1e-3f)
    out.pan = kPanWidth * glm::dot(offset / flat, right / rightLength);
  return out;
}

AudioSystem& AudioSystem::Of(World& world) {
  return world.GetSystem<AudioSystem>();
}
AudioSystem& AudioSystem::Current() {
  return Of(World::Current());
}

void AudioSystem::LateUpdate() {
  if (!_mixer) return;
  auto* sources = World::Current().FindSystem<Registry<AudioSource>>();
  if (!sources || sources->Size() == 0) return;
  auto* listeners = World::Current().FindSystem<Registry<AudioListener>>();
  const AudioListener* ear =
      listeners && listeners->Size() > 0 ? listeners->Items().front() : nullptr;
  glm::vec3 at(0.0f), right(1.0f, 0.0f, 0.0f);
  if (ear) {
    at = ear->transform().Position();
    right = ear->transform().Right();
  }
  for (AudioSource* source : sources->Items()) source->UpdateSpatial(*_mixer, ear, at, right);
}

}  // namespace engine
