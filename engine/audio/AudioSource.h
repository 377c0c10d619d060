// A sound that belongs to an object: a clip played on a bus, once or looping, optionally
// positional (heard from where the object stands). It plays into its world's mixer; in a
// world without one (headless) Play does nothing. Switching the object or the component off
// stops the sound.
#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioListener;

class AudioSource : public Component {
 public:
  const AudioClip* clip = nullptr;  // adopted by the world's mixer
  AudioBus bus = AudioBus::Effects;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnEnable = false;
  // Positional: gain and pan follow the listener (AudioSystem), full within minDistance,
  // silent from maxDistance on.
  bool spatial = false;
  float minDistance = 2.0f;
  float maxDistance = 18.0f;

  void Play();
  void Stop();
  // Whether this source started a voice that it has not stopped (a one-shot may have ended).
  bool HasVoice() const { return _voice != 0; }

  void OnEnable() override;
  void OnDisable() override;

  // AudioSystem: a positional voice follows the listener.
  void UpdateSpatial(AudioMixer& mixer, const AudioListener* ear, const glm::vec3& earAt,
                     const glm::vec3& earRight);

 private:
  VoiceParams Params(const AudioListener* ear, const glm::vec3& earAt,
                     const glm::vec3& earRight) const;

  VoiceId _voice = 0;
  float _sentGain = -1.0f;
  float _sentPan = 0.0f;
};

}  // namespace engine
