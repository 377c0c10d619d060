/*
 * Simulates particles on the CPU. Each Update hands the frame time and the object's position to
 * Simulate, which moves the live particles, drops the expired ones and then emits new ones. Play
 * restarts the emission clock and sends its burst through the same Emit. The random state carries
 * on between plays, so repeated bursts differ.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

namespace engine {

float ParticleSystem::NextUnit() {
  // Xorshift never leaves zero, so a seed of 0 becomes 1. Once the state is set, changing
  // `randomSeed` has no effect.
  if (_state == 0) _state = randomSeed ? randomSeed : 1u;
  // xorshift32: deterministic per seed, good enough for sparks.
  _state ^= _state << 13;
  _state ^= _state >> 17;
  _state ^= _state << 5;
  // The upper 24 bits fit a float exactly, which keeps the largest result just below 1.
  return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Enlist(*this);
}

void ParticleSystem::OnDisable() {
  Leave(*this);
}

void ParticleSystem::Update() {
  Simulate(Time::DeltaTime(), transform().Position());
}

void ParticleSystem::Play() {
  Play(transform().Position());
}

void ParticleSystem::Play(glm::vec3 origin) {
  _playing = true;
  _emitDebt = 0.0f;
  _playTime = 0.0f;
  Emit(emitCount, origin);
}

void ParticleSystem::Emit(int count, glm::vec3 origin) {
  const float cosSpread = std::cos(glm::radians(glm::clamp(spreadAngle, 0.0f, 180.0f)));
  for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
    // A direction uniformly inside the cone around +y.
    float cosTheta = glm::mix(1.0f, cosSpread, NextUnit());
    // Rounding can push the difference slightly below zero, and its square root would then be NaN.
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = glm::two_pi<float>() * NextUnit();
    glm::vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    float speed = startSpeed * glm::mix(0.6f, 1.0f, NextUnit());
    _particles.push_back(
        {origin, dir * speed, 0.0f, startLifetime * glm::mix(0.7f, 1.0f, NextUnit())});
  }
}

void ParticleSystem::Simulate(float dt, glm::vec3 origin) {
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before emission, which frees room under `maxParticles`.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_playing) return;
  _playTime += dt;
  if (rateOverTime > 0.0f) {
    // Carries the fraction over to later frames: 30 per second over 0.05 s adds 1.5, so one
    // particle is emitted and 0.5 stays owed.
    _emitDebt += rateOverTime * dt;
    int whole = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(whole);
    Emit(whole, origin);
  }
  if (!loop && _playTime >= duration) _playing = false;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  float life = p.lifetime > 0.0f ? glm::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  glm::vec4 c = startColor;
  c.w *= 1.0f - life;
  return c;
}

}  // namespace engine
