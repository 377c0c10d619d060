/*
 * Converts signed 16-bit PCM into a float clip, keeping the order and rate it was given.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip AudioClip::FromInt16(std::string name, int sampleRate,
                               std::span<const std::int16_t> pcm) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.samples.reserve(pcm.size());
  // -32768 becomes exactly -1, while 32767 ends just below 1.
  for (std::int16_t s : pcm) clip.samples.push_back(static_cast<float>(s) / 32768.0f);
  return clip;
}

}  // namespace engine
