/*
 * Builds sounds sample by sample. Silence makes a clip of fixed length, the Add functions mix
 * layers into it by summing, and Normalise and FadeEnds scale what is there. A layer that runs
 * past the clip's end is cut, because the buffer does not grow. Sums are not clamped, so
 * overlapping layers can pass full scale until Normalise brings the peak down. Noise comes from
 * the seed passed in, so equal arguments give equal sounds.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// ln(1000): an exponential that falls by 60 dB over `decay` seconds.
constexpr float kSixtyDb = 6.9078f;

// A small generator of its own (xorshift32): the sounds never draw on the game's random
// numbers, so making them changes nothing the game does.
struct Noise {
  std::uint32_t state;
  // Xorshift can't leave a state of 0, so a zero seed is replaced.
  explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 spreads the state over 0 to 2, and the subtraction centres it on 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Negative times are clamped first, since converting a negative float to an unsigned index is
// undefined.
std::size_t IndexAt(const AudioClip& clip, float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(clip.sampleRate));
}

// Rises linearly to 1 over the attack, then decays to a thousandth after env.decay seconds, which
// is where AddTone stops. An attack of 0 skips the first branch and its division.
float EnvelopeAt(float t, const Envelope& env) {
  if (t < env.attack) return t / env.attack;
  return std::exp(-kSixtyDb * (t - env.attack) / std::max(env.decay, 1e-3f));
}

}  // namespace

AudioClip Silence(std::string name, int sampleRate, float seconds) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.samples.assign(
      static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)), 0.0f);
  return clip;
}

void AddTone(AudioClip& into, float atSeconds, float hz, float level, Envelope env,
             std::initializer_list<float> overtones) {
  const float rate = static_cast<float>(into.sampleRate);
  const std::size_t start = IndexAt(into, atSeconds);
  const std::size_t length = static_cast<std::size_t>((env.attack + env.decay) * rate);
  for (std::size_t i = 0; i < length && start + i < into.samples.size(); ++i) {
    const float t = static_cast<float>(i) / rate;
    float v = std::sin(kTwoPi * hz * t);
    int n = 2;
    // Overtones count from the second harmonic: {0.3f} on a 440 Hz tone adds 880 Hz at 0.3 of its
    // strength.
    for (float o : overtones) v += o * std::sin(kTwoPi * hz * static_cast<float>(n++) * t);
    into.samples[start + i] += level * EnvelopeAt(t, env) * v;
  }
}

// A Karplus-Strong string: a ring of noise about one period long is replayed and smoothed on each
// pass, so the high harmonics die first and a pitched note remains.
void AddPluck(AudioClip& into, float atSeconds, float hz, float level, float seconds,
              float brightness, std::uint32_t seed) {
  const float rate = static_cast<float>(into.sampleRate);
  // At 48000 Hz a 440 Hz note gets 109 slots. At least two are needed for a slot to have a
  // neighbour to average with.
  const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(rate / hz));
  std::vector<float> ring(period);
  Noise noise(seed);
  // A softened burst: noise averaged with its neighbour is less scratchy.
  float previous = 0.0f;
  for (float& s : ring) {
    const float n = noise.Next();
    s = 0.5f * (n + previous);
    previous = n;
  }
  const std::size_t start = IndexAt(into, atSeconds);
  const std::size_t length = static_cast<std::size_t>(seconds * rate);
  // The 0.5 makes the sum of two slots an average, leaving a loop gain of 0.985 to 0.999. It must
  // stay below 1 for the note to die away.
  const float damping = 0.5f * (0.985f + 0.014f * std::clamp(brightness, 0.0f, 1.0f));
  for (std::size_t i = 0; i < length && start + i < into.samples.size(); ++i) {
    const std::size_t k = i % period;
    const float out = ring[k];
    ring[k] = damping * (ring[k] + ring[(k + 1) % period]);
    // A short fade at the tail, so a note cut by its length ends softly.
    const float tail = std::min(1.0f, static_cast<float>(length - i) / (0.02f * rate));
    into.samples[start + i] += level * out * tail;
  }
}

void AddChime(AudioClip& into, float atSeconds, float hz, float level, float decay) {
  // The partials of a small bell, with their levels and how much sooner they die.
  struct Partial {
    float ratio, level, decayScale;
  };
  constexpr Partial partials[] = {
      {1.0f, 1.0f, 1.0f}, {2.76f, 0.45f, 0.55f}, {5.40f, 0.22f, 0.3f}, {8.93f, 0.1f, 0.18f}};
  // With hz 1000 and decay 1, the third partial is a 5400 Hz tone at 0.22 of the level, lasting
  // about 0.3 s.
  for (const Partial& p : partials)
    AddTone(into, atSeconds, hz * p.ratio, level * p.level, {0.002f, decay * p.decayScale});
}

void AddWhoosh(AudioClip& into, float atSeconds, float seconds, float fromHz, float toHz,
               float level, std::uint32_t seed) {
  const float rate = static_cast<float>(into.sampleRate);
  const std::size_t start = IndexAt(into, atSeconds);
  const std::size_t length = static_cast<std::size_t>(seconds * rate);
  Noise noise(seed);
  // A state-variable band-pass, its centre moved every sample.
  float low = 0.0f, band = 0.0f;
  constexpr float q = 0.35f;
  for (std::size_t i = 0; i < length && start + i < into.samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(length);
    // Moves by equal ratios, so a sweep from 200 to 800 Hz passes 400 halfway. Both ends must be
    // above zero.
    const float hz = fromHz * std::pow(toHz / fromHz, t);
    // Capping the centre at a sixth of the rate keeps f at or below 2 * sin(pi / 6) = 1, where
    // this filter stays stable.
    const float f = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(hz, rate / 6.0f) / rate);
    // The order matters: high uses the previous low and band, then low takes the band just
    // updated.
    const float high = noise.Next() - low - q * band;
    band += f * high;
    low += f * band;
    const float shape = std::sin(std::numbers::pi_v<float> * t);  // rises and falls
    into.samples[start + i] += level * band * shape * shape;
  }
}

void AddTick(AudioClip& into, float atSeconds, float hz, float level) {
  AddTone(into, atSeconds, hz, level, {0.0008f, 0.05f}, {0.3f});
  AddTone(into, atSeconds, hz * 3.1f, level * 0.25f, {0.0005f, 0.015f});
}

void Normalise(AudioClip& clip, float peak) {
  float loudest = 0.0f;
  for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
  // A silent clip is left alone, as there is no peak to divide by.
  if (loudest <= 0.0f) return;
  const float g = peak / loudest;
  for (float& s : clip.samples) s *= g;
}

void FadeEnds(AudioClip& clip, float seconds) {
  // Each fade covers at most half the clip, so the two don't overlap.
  const std::size_t n =
      std::min(clip.samples.size() / 2, static_cast<std::size_t>(seconds * clip.sampleRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    clip.samples[i] *= g;
    clip.samples[clip.samples.size() - 1 - i] *= g;
  }
}

}  // namespace engine::synth
