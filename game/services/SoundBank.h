// The game's sounds, synthesised once when a mixer is there to play them (never headless):
// one short clip per cue, the music loop and a machine's hum.
#pragma once

#include <array>
#include <cstddef>

namespace engine {
class AudioMixer;
struct AudioClip;
}  // namespace engine

namespace game {

enum class SoundCue : std::size_t {
  RopeTaken,
  RopePlugged,
  ClothSewn,
  ClothStacked,
  ClothDropped,
  Sale,
  Coin,
  PadTick,
  PadOpened,
  UpgradeBought,
  StageOpened,
  LevelComplete,
  Popup,
  Button,
  AdTick,
  Count
};

struct SoundBank {
  std::array<const engine::AudioClip*, static_cast<std::size_t>(SoundCue::Count)> cues{};
  const engine::AudioClip* music = nullptr;  // a few gentle bars, seamless as a loop
  const engine::AudioClip* hum = nullptr;    // a machine at work, seamless as a loop

  const engine::AudioClip* Clip(SoundCue cue) const { return cues[static_cast<std::size_t>(cue)]; }

  // Makes every clip at the mixer's sample rate and hands them to it.
  static SoundBank Build(engine::AudioMixer& mixer);
};

}  // namespace game
