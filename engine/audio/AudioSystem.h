// Sound in a world: the mixer the world's sources play into (none headless: every source
// then stays quiet and costs nothing), and the listener's ear. Each frame, after every
// LateUpdate, the positional sources that sound get their gain and pan from where they stand
// relative to the listener.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// How loud and where a positional sound is heard: full within `minDistance`, falling
// smoothly to silence at `maxDistance`; panned by its side of the listener's right axis
// (on the floor plane; straight ahead or behind is the centre).
struct SpatialMix {
  float gain = 1.0f;
  float pan = 0.0f;
};
SpatialMix Spatialise(const glm::vec3& listener, const glm::vec3& listenerRight,
                      const glm::vec3& source, float minDistance, float maxDistance);

class AudioSystem : public WorldSystem {
 public:
  static constexpr int kOrder = 900;
  static AudioSystem& Of(World& world);
  static AudioSystem& Current();

  // The mixer this world plays into; none (the default) keeps every source silent.
  void Attach(std::shared_ptr<AudioMixer> mixer) { _mixer = std::move(mixer); }
  AudioMixer* Mixer() const { return _mixer.get(); }

  void LateUpdate() override;

 private:
  std::shared_ptr<AudioMixer> _mixer;
};

}  // namespace engine
