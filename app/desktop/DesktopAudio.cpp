#include "app/desktop/DesktopAudio.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace app {

namespace {

constexpr int kRate = 48000;
// About 10 ms a pull: short enough that a sound follows its event within a frame.
constexpr int kDeviceFrames = 512;

void Pull(void* mixer, Uint8* stream, int bytes) {
  static_cast<engine::AudioMixer*>(mixer)->Render(
      reinterpret_cast<float*>(stream),
      bytes / static_cast<int>(sizeof(float) * engine::AudioMixer::kChannels));
}

}  // namespace

std::unique_ptr<DesktopAudio> DesktopAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warn("no sound: cannot start SDL audio ({})", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<DesktopAudio> audio(new DesktopAudio());
  audio->_mixer = std::make_shared<engine::AudioMixer>(kRate);
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = engine::AudioMixer::kChannels;
  want.samples = kDeviceFrames;
  want.callback = Pull;
  want.userdata = audio->_mixer.get();
  // No changes allowed: SDL converts whatever the device wants from this format.
  audio->_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio->_device == 0) {
    engine::Log::Warn("no sound: cannot open an audio device ({})", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  engine::Log::Info("sound on {} ({} Hz stereo)", SDL_GetCurrentAudioDriver(), kRate);
  SDL_PauseAudioDevice(audio->_device, 0);
  return audio;
}

DesktopAudio::~DesktopAudio() {
  // Closing waits for a running callback, so the mixer is never rendered after this.
  if (_device != 0) SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace app
