// The sound device of the window: SDL2's audio pulls interleaved stereo float frames from
// the world's mixer in its own thread. Without a device (none on the machine, or --mute)
// the world gets no mixer at all, so the game makes and plays nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class AudioMixer;
}

namespace app {

class DesktopAudio {
 public:
  // Opens the default output device and starts pulling from a new mixer. Null when no device
  // could be opened (said in the log); the game then runs silent.
  static std::unique_ptr<DesktopAudio> Open();
  ~DesktopAudio();
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  const std::shared_ptr<engine::AudioMixer>& Mixer() const { return _mixer; }

 private:
  DesktopAudio() = default;
  std::shared_ptr<engine::AudioMixer> _mixer;
  std::uint32_t _device = 0;
};

}  // namespace app
