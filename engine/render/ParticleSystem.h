// A small particle effect: bursts (and optionally a steady rate) of coloured particles that
// fly out from the emitter, fall under gravity and fade over their lifetime. The
// simulation is plain data so it runs (and is tested) headless; the front-end draws it.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  // Particles emitted at once by Play().
  int emitCount = 20;
  // Particles per second while playing, besides the burst.
  float rateOverTime = 0.0f;
  // Seconds the emitter plays (emitting at rateOverTime) after Play().
  float duration = 1.0f;
  // Play until Stop() instead of for `duration`.
  bool loop = false;
  glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};  // sRGB
  float startLifetime = 1.0f;                    // seconds
  float startSpeed = 3.0f;                       // world units per second
  float startSize = 0.15f;                       // world units
  float gravity = 9.81f;                         // world units per second squared, down
  // Half-angle of the emission cone around +y, degrees (90 = a hemisphere).
  float spreadAngle = 35.0f;
  int maxParticles = 500;
  std::uint32_t randomSeed = 1;

  // Start playing when the object first becomes active.
  bool playOnAwake = false;

  // Starts the effect at the object's position (Play) or at `origin`: emits
  // `emitCount` particles at once.
  void Play();
  void Play(glm::vec3 origin);
  void Stop() { _playing = false; }
  bool IsPlaying() const { return _playing; }
  // True while playing or while particles are still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }
  void Emit(int count, glm::vec3 origin);
  void Clear() { _particles.clear(); }

  // Moves particles by `dt` seconds and emits at the rate from `origin` while playing.
  void Simulate(float dt, glm::vec3 origin);

  void Start() override;
  // Simulates by the frame's game time from the object's position.
  void Update() override;
  // Switched-on emitters are listed in Registry<ParticleSystem>, which the renderer walks.
  void OnEnable() override;
  void OnDisable() override;

  const std::vector<Particle>& Particles() const { return _particles; }
  // Colour of a particle: the start colour fading out over its life.
  glm::vec4 ColorOf(const Particle& p) const;

 private:
  float NextUnit();  // uniform in [0, 1)

  std::vector<Particle> _particles;
  bool _playing = false;
  float _emitDebt = 0.0f;
  float _playTime = 0.0f;
  std::uint32_t _state = 0;
};

}  // namespace engine
