/*
 * Starts and stops one mixer voice per source and keeps a positional voice's gain and pan
 * following the listener. Play, Stop and UpdateSpatial share the ticket in _voice, and the gain
 * and pan last sent are remembered so that small changes cost no request. Stop clears the ticket
 * even when there is no mixer left to tell.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Smaller moves than this are not worth a request (the mixer eases between them anyway).
constexpr float kResendStep = 0.01f;
}  // namespace

VoiceParams AudioSource::Params(const AudioListener* ear, const glm::vec3& earAt,
                                const glm::vec3& earRight) const {
  VoiceParams p;
  p.gain = volume;
  p.pitch = pitch;
  p.loop = loop;
  p.bus = bus;
  if (spatial && ear) {
    const SpatialMix m =
        Spatialise(earAt, earRight, transform().Position(), minDistance, maxDistance);
    p.gain *= m.gain;
    p.pan = m.pan;
  }
  return p;
}

void AudioSource::Play() {
  AudioMixer* mixer = AudioSystem::Current().Mixer();
  if (!mixer || !clip) return;
  // The old voice has to be stopped before its ticket is overwritten, or a loop would play on with
  // nothing here able to stop it.
  if (_voice != 0) mixer->Stop(_voice);
  const AudioListener* ear = nullptr;
  glm::vec3 at(0.0f), right(1.0f, 0.0f, 0.0f);
  if (auto* listeners = World::Current().FindSystem<Registry<AudioListener>>();
      listeners && listeners->Size() > 0) {
    ear = listeners->Items().front();
    at = ear->transform().Position();
    right = ear->transform().Right();
  }
  const VoiceParams p = Params(ear, at, right);
  // A full request queue or an empty clip gives 0, after which Stop and UpdateSpatial do nothing.
  _voice = mixer->Play(clip, p);
  _sentGain = p.gain;
  _sentPan = p.pan;
}

void AudioSource::Stop() {
  if (_voice == 0) return;
  if (World* world = World::TryCurrent())
    if (auto* system = world->FindSystem<AudioSystem>())
      if (AudioMixer* mixer = system->Mixer()) mixer->Stop(_voice);
  _voice = 0;
}

void AudioSource::OnEnable() {
  Enlist(*this);
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Leave(*this);
}

void AudioSource::UpdateSpatial(AudioMixer& mixer, const AudioListener* ear, const glm::vec3& earAt,
                                const glm::vec3& earRight) {
  if (_voice == 0 || !spatial) return;
  const VoiceParams p = Params(ear, earAt, earRight);
  // Small moves wait until they add up, but silence is always sent: a source that walked
  // out of earshot must not go on faintly.
  const bool silenced = p.gain == 0.0f && _sentGain != 0.0f;
  // With 0.005 sent last, a gain of 0.009 waits, but 0 goes out although it differs by less than
  // the step.
  if (!silenced && std::fabs(p.gain - _sentGain) < kResendStep &&
      std::fabs(p.pan - _sentPan) < kResendStep)
    return;
  mixer.SetVoice(_voice, p.gain, p.pan);
  _sentGain = p.gain;
  _sentPan = p.pan;
}

}  // namespace engine
