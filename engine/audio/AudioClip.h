// A mono sound held in memory: float samples in [-1, 1] at a sample rate of its own. Clips
// are made once (synthesised at start, or converted from 16-bit PCM) and never change while
// the mixer plays them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  std::vector<float> samples;

  float Seconds() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                          : 0.0f;
  }

  // A clip from signed 16-bit samples (full scale maps to +-1).
  static AudioClip FromInt16(std::string name, int sampleRate, std::span<const std::int16_t> pcm);
};

}  // namespace engine
