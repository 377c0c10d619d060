// Small sound synthesis: the building blocks the game makes its sounds from at start
// (nothing is loaded from files). Every function is deterministic: noise comes from a
// seeded generator of its own, so the same call gives the same samples.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

// An attack-then-exponential-decay envelope (seconds; `decay` is the time to fall by 60 dB).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.3f;
};

// A silent clip of `seconds`.
AudioClip Silence(std::string name, int sampleRate, float seconds);

// A sine with overtones (partial n at `overtones[n-1]` of the fundamental's level).
void AddTone(AudioClip& into, float atSeconds, float hz, float level, Envelope env,
             std::initializer_list<float> overtones = {});
// A plucked string (Karplus-Strong): bright at the start, mellowing as it rings.
// `brightness` in (0, 1]: how much of the pluck's noise survives each round.
void AddPluck(AudioClip& into, float atSeconds, float hz, float level, float seconds,
              float brightness, std::uint32_t seed);
// A bell: inharmonic partials, the higher ones dying first.
void AddChime(AudioClip& into, float atSeconds, float hz, float level, float decay);
// Noise through a band-pass whose centre slides from `fromHz` to `toHz`, under a
// rise-and-fall envelope: a whoosh.
void AddWhoosh(AudioClip& into, float atSeconds, float seconds, float fromHz, float toHz,
               float level, std::uint32_t seed);
// A short click with a pitched body: a tick.
void AddTick(AudioClip& into, float atSeconds, float hz, float level);

// Brings the loudest sample to `peak`.
void Normalise(AudioClip& clip, float peak);
// Short fades at both ends (against clicks where a clip starts or stops mid-wave).
void FadeEnds(AudioClip& clip, float seconds);

}  // namespace engine::synth
