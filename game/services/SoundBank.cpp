/*
 * Builds the short cue sounds, the music loop and the hum loop by calculation, reading no audio
 * files. Build drives it: every clip is rendered at the mixer's own sample rate and handed to the
 * mixer, and the bank keeps what Adopt returns. A cue starts as silence, has its sounds mixed in
 * and leaves through Finish. The music and the hum bypass Finish, since faded ends would be heard
 * as a dip at each repeat; their seams are closed by other means.
 */
#include "game/services/SoundBank.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"

namespace game {

namespace {

using engine::AudioClip;
namespace synth = engine::synth;

// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
float Note(int midi) {
  // Twelve steps double the pitch: 69 gives 440 Hz, 81 gives 880 Hz. The division must stay in
  // float, or the notes within an octave would collapse onto one pitch.
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

AudioClip Clip(const char* name, int rate, float seconds) {
  return synth::Silence(name, rate, seconds);
}

// Levels the finished mix, so the gains inside a cue only set its balance; `peak` decides how loud
// it is against the other cues.
AudioClip Finish(AudioClip clip, float peak) {
  synth::Normalise(clip, peak);
  synth::FadeEnds(clip, 0.002f);
  return clip;
}

// The cue sounds: short, soft-edged, in C major so that they sit on the music.
AudioClip MakeCue(SoundCue cue, int rate) {
  switch (cue) {
    case SoundCue::RopeTaken: {
      AudioClip c = Clip("rope-taken", rate, 0.45f);
      synth::AddPluck(c, 0.0f, Note(55), 0.8f, 0.4f, 0.6f, 11);
      synth::AddWhoosh(c, 0.0f, 0.25f, 400.0f, 1800.0f, 0.5f, 12);
      return Finish(c, 0.5f);
    }
    case SoundCue::RopePlugged: {
      AudioClip c = Clip("rope-plugged", rate, 0.4f);
      synth::AddTick(c, 0.0f, 1400.0f, 0.6f);
      synth::AddPluck(c, 0.01f, Note(64), 0.8f, 0.38f, 0.7f, 21);
      return Finish(c, 0.5f);
    }
    case SoundCue::ClothSewn: {
      AudioClip c = Clip("cloth-sewn", rate, 0.5f);
      synth::AddChime(c, 0.0f, Note(84), 0.6f, 0.45f);
      return Finish(c, 0.3f);
    }
    case SoundCue::ClothStacked: {
      AudioClip c = Clip("cloth-stacked", rate, 0.14f);
      synth::AddWhoosh(c, 0.0f, 0.13f, 700.0f, 2400.0f, 1.0f, 31);
      return Finish(c, 0.3f);
    }
    case SoundCue::ClothDropped: {
      AudioClip c = Clip("cloth-dropped", rate, 0.22f);
      synth::AddWhoosh(c, 0.0f, 0.16f, 2200.0f, 500.0f, 1.0f, 41);
      synth::AddTone(c, 0.12f, 140.0f, 0.5f, {0.004f, 0.09f}, {0.3f});
      return Finish(c, 0.35f);
    }
    case SoundCue::Sale: {
      AudioClip c = Clip("sale", rate, 0.6f);
      synth::AddChime(c, 0.0f, Note(76), 0.6f, 0.4f);
      // Starts 0.09 s after the first note; 0.09 + 0.5 = 0.59 just fits the 0.6 s clip.
      synth::AddChime(c, 0.09f, Note(79), 0.6f, 0.5f);
      return Finish(c, 0.4f);
    }
    case SoundCue::Coin: {
      AudioClip c = Clip("coin", rate, 0.18f);
      synth::AddTick(c, 0.0f, 2400.0f, 0.5f);
      synth::AddChime(c, 0.0f, Note(96), 0.4f, 0.15f);
      return Finish(c, 0.3f);
    }
    case SoundCue::PadTick: {
      AudioClip c = Clip("pad-tick", rate, 0.08f);
      synth::AddTick(c, 0.0f, 900.0f, 1.0f);
      return Finish(c, 0.35f);
    }
    case SoundCue::PadOpened: {
      AudioClip c = Clip("pad-opened", rate, 1.1f);
      int i = 0;
      // The counter spaces the notes, here at 0, 0.07, 0.14 and 0.21 s.
      for (int n : {72, 76, 79, 84}) synth::AddChime(c, 0.07f * i++, Note(n), 0.5f, 0.8f);
      synth::AddWhoosh(c, 0.0f, 0.4f, 300.0f, 3000.0f, 0.4f, 51);
      return Finish(c, 0.5f);
    }
    case SoundCue::UpgradeBought: {
      AudioClip c = Clip("upgrade", rate, 0.8f);
      int i = 0;
      for (int n : {67, 71, 74, 79})
        synth::AddPluck(c, 0.05f * i++, Note(n), 0.6f, 0.5f, 0.8f, 60u + static_cast<unsigned>(n));
      synth::AddChime(c, 0.2f, Note(91), 0.35f, 0.5f);
      return Finish(c, 0.5f);
    }
    case SoundCue::StageOpened: {
      AudioClip c = Clip("stage-opened", rate, 1.8f);
      // A bright note at once, then the air of the new room and its chord.
      synth::AddChime(c, 0.0f, Note(84), 0.3f, 0.6f);
      synth::AddWhoosh(c, 0.0f, 0.9f, 200.0f, 2500.0f, 0.6f, 71);
      // Without a counter the four notes sound together as a chord; 0.35 + 1.4 = 1.75 stays within
      // the 1.8 s clip.
      for (int n : {60, 64, 67, 72}) synth::AddChime(c, 0.35f, Note(n), 0.35f, 1.4f);
      return Finish(c, 0.55f);
    }
    case SoundCue::LevelComplete: {
      AudioClip c = Clip("level-complete", rate, 2.2f);
      int i = 0;
      for (int n : {72, 76, 79, 84, 88}) synth::AddChime(c, 0.11f * i++, Note(n), 0.45f, 1.2f);
      // The chord enters at 0.55 s, one 0.11 step after the fifth chime at 0.44.
      for (int n : {48, 55, 64})
        synth::AddTone(c, 0.55f, Note(n), 0.25f, {0.05f, 1.6f}, {0.25f, 0.1f});
      return Finish(c, 0.6f);
    }
    case SoundCue::Popup: {
      AudioClip c = Clip("popup", rate, 0.35f);
      synth::AddWhoosh(c, 0.0f, 0.12f, 900.0f, 2600.0f, 0.5f, 81);
      synth::AddPluck(c, 0.03f, Note(79), 0.5f, 0.3f, 0.8f, 82);
      synth::AddPluck(c, 0.03f, Note(84), 0.4f, 0.3f, 0.8f, 83);
      return Finish(c, 0.35f);
    }
    case SoundCue::Button: {
      AudioClip c = Clip("button", rate, 0.06f);
      synth::AddTick(c, 0.0f, 1200.0f, 1.0f);
      return Finish(c, 0.3f);
    }
    case SoundCue::AdTick: {
      AudioClip c = Clip("ad-tick", rate, 0.1f);
      synth::AddTick(c, 0.0f, 700.0f, 1.0f);
      return Finish(c, 0.25f);
    }
    // Not a sound. With no default label, a compiler's switch warning can point out a cue added
    // without a case; such a value gets the empty clip below.
    case SoundCue::Count:
      break;
  }
  return {};
}

// Folds what rings past `loopSamples` back onto the start, so the loop's seam is seamless.
void FoldTail(AudioClip& clip, std::size_t loopSamples) {
  // With a loop of 10 samples, sample 23 is added to sample 3, so a tail longer than the loop
  // wraps again. `loopSamples` must be above zero.
  for (std::size_t i = loopSamples; i < clip.samples.size(); ++i)
    clip.samples[i % loopSamples] += clip.samples[i];
  clip.samples.resize(loopSamples);
}

// Four bars at 88 beats a minute: soft chords, a plucked arpeggio, a bass on the ones and threes.
AudioClip MakeMusic(int rate) {
  constexpr float kBeat = 60.0f / 88.0f;
  constexpr float kBar = 4.0f * kBeat;
  // Room for notes still ringing after the fourth bar; FoldTail later moves it onto the start.
  constexpr float kTail = 3.0f;
  const std::initializer_list<int> chords[] = {
      {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67}};
  const int bass[] = {36, 33, 29, 31};
  AudioClip c = synth::Silence("music", rate, 4.0f * kBar + kTail);
  // Ten plucks a bar, two bass and eight arpeggio, take seeds 100 to 139 in playing order; an
  // added pluck shifts the seeds of those after it.
  std::uint32_t seed = 100;
  for (int bar = 0; bar < 4; ++bar) {
    const float at = static_cast<float>(bar) * kBar;
    for (int n : chords[bar]) synth::AddTone(c, at, Note(n), 0.08f, {0.6f, kBar + 1.5f}, {0.15f});
    for (int half = 0; half < 2; ++half)
      synth::AddPluck(c, at + static_cast<float>(half) * 2.0f * kBeat, Note(bass[bar]), 0.5f,
                      2.0f * kBeat, 0.3f, seed++);
    int step = 0;
    for (int eighth = 0; eighth < 8; ++eighth) {
      // The index runs 0, 2, 2, 0 and repeats, so bar one plays 72, 79, 79, 72, an octave above
      // its chord.
      const int n = *(chords[bar].begin() + (eighth % 2 ? 3 - step % 4 : step % 4)) + 12;
      ++step;
      synth::AddPluck(c, at + static_cast<float>(eighth) * 0.5f * kBeat, Note(n), 0.22f, 1.0f, 0.5f,
                      seed++);
    }
  }
  // Four bars last about 10.9 s. Folding comes before Normalise because the added tail can raise
  // the peak.
  FoldTail(c, static_cast<std::size_t>(4.0f * kBar * static_cast<float>(rate)));
  synth::Normalise(c, 0.5f);
  return c;
}

// One second of a motor and its needle: every part a whole number of cycles, so it loops.
AudioClip MakeHum(int rate) {
  AudioClip c = synth::Silence("hum", rate, 1.0f);
  const float twoPi = 2.0f * std::numbers::pi_v<float>;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    // Swings the level between 0.6 and 1.0 four times a second. This rate and the three pitches
    // must stay whole numbers of hertz, or the one-second loop would jump at its seam.
    const float wobble = 0.8f + 0.2f * std::sin(twoPi * 4.0f * t);
    c.samples[i] =
        wobble * (0.6f * std::sin(twoPi * 110.0f * t) + 0.25f * std::sin(twoPi * 220.0f * t) +
                  0.1f * std::sin(twoPi * 330.0f * t));
  }
  for (int k = 0; k < 8; ++k) synth::AddTick(c, static_cast<float>(k) / 8.0f, 1800.0f, 0.25f);
  synth::Normalise(c, 0.3f);
  return c;
}

}  // namespace

// Each cue sits at the index of its enum value, so a look-up must use that same value.
SoundBank SoundBank::Build(engine::AudioMixer& mixer) {
  SoundBank bank;
  const int rate = mixer.SampleRate();
  for (std::size_t i = 0; i < bank.cues.size(); ++i)
    bank.cues[i] = mixer.Adopt(MakeCue(static_cast<SoundCue>(i), rate));
  bank.music = mixer.Adopt(MakeMusic(rate));
  bank.hum = mixer.Adopt(MakeHum(rate));
  return bank;
}

}  // namespace game
