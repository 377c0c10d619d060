// The one place where the game's events become sounds: it listens to the event bus (and the
// panel manager, the buttons and the ad on screen) and plays the cue of each, keeps the
// music going (muffled while a panel or an ad is over the game), gives every working
// sewing machine its positional hum and carries the listener's ear with the avatar.
//
// Without a mixer in the world (headless, most tests) it switches itself off at creation:
// no clip is made and no frame pays for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "game/core/MonoSingleton.h"
#include "game/services/SoundBank.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class Upgrade;

class SoundCues : public MonoSingleton<SoundCues> {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Plays `cue` now (pitch: playback rate). Cues of one kind closer together than a short
  // gap of real time are heard once, so a fast stream (money, a fast game speed) stays a
  // patter and not a roar.
  void Play(SoundCue cue, float pitch = 1.0f);

  const SoundBank& Bank() const { return _bank; }
  bool Active() const { return _mixer != nullptr; }

 private:
  void OnRopeTaken() { Play(SoundCue::RopeTaken); }
  void OnRopePlugged() { Play(SoundCue::RopePlugged); }
  void OnClothSewn() { Play(SoundCue::ClothSewn); }
  void OnClothStacked() { Play(SoundCue::ClothStacked); }
  void OnClothDropped() { Play(SoundCue::ClothDropped); }
  void OnClothSold(int) { Play(SoundCue::Sale); }
  void OnMoneyCollected(int) { Play(SoundCue::Coin); }
  // The tick rises an octave as the pad fills.
  void OnPadPaying(float fill) { Play(SoundCue::PadTick, 1.0f + fill); }
  void OnPadOpened() { Play(SoundCue::PadOpened); }
  void OnUpgradeApplied(Upgrade*) { Play(SoundCue::UpgradeBought); }
  void OnStageOpened() { Play(SoundCue::StageOpened); }
  void OnLevelCompleted() { Play(SoundCue::LevelComplete); }
  void Subscribe(bool on);
  void UpdateHums();

  engine::AudioMixer* _mixer = nullptr;
  SoundBank _bank;
  engine::VoiceId _music = 0;
  std::array<double, static_cast<std::size_t>(SoundCue::Count)> _lastPlayed{};
  engine::ClickEvent::Handle _buttonHandle = 0;
  bool _panelListenerAdded = false;
  int _adSecondShown = -1;
  engine::ObjectRef<engine::GameObject> _ear;
  std::vector<engine::ObjectRef<engine::AudioSource>> _hums;
};

}  // namespace game
