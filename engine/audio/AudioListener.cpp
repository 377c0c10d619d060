/*
 * Keeps the listener in its registry while enabled, where audio code finds it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/scene/Registry.h"

namespace engine {

void AudioListener::OnEnable() {
  Enlist(*this);
}
void AudioListener::OnDisable() {
  Leave(*this);
}

}  // namespace engine
