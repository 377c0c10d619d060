/*
 * Drives an AudioMixer without a sound device: clips made in code are adopted and played, and the
 * samples it renders are measured. Play, Stop and the volume calls show their effect in the Render
 * calls that follow, so the order and the length of the renders are part of each test. Changes to
 * a playing voice are spread over a block, and so several tests render once to let them settle
 * before they measure. Output is interleaved stereo, with even indexes left and odd ones right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
// 48000 / 60 = 800 sample frames, or 1600 floats in stereo.
constexpr int kFrameOfGame = kRate / 60;  // one 60 Hz frame of sound

// The flat level means that any change in the output comes from the mixer's gains and not from the
// waveform.
AudioClip Constant(float level, float seconds) {
  AudioClip c;
  c.sampleRate = kRate;
  c.samples.assign(static_cast<std::size_t>(seconds * kRate), level);
  return c;
}

AudioClip Sine(float hz, float level, float seconds) {
  AudioClip c;
  c.sampleRate = kRate;
  c.samples.resize(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = level * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) /
                                    static_cast<float>(kRate));
  return c;
}

// The buffer starts at -7, far outside full scale, so a sample that the mixer leaves unwritten
// shows up as a peak of 7 instead of passing for silence.
std::vector<float> Render(AudioMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, -7.0f);
  mixer.Render(out.data(), frames);
  return out;
}

float Peak(const std::vector<float>& v) {
  float p = 0.0f;
  for (float s : v) p = std::max(p, std::fabs(s));
  return p;
}

TEST(AudioMixerTest, APlayedSoundIsHeardFromTheFirstFrameOfTheNextRender) {
  AudioMixer mixer(kRate);
  const AudioClip* clip = mixer.Adopt(Constant(0.5f, 0.2f));
  EXPECT_EQ(Peak(Render(mixer, kFrameOfGame)), 0.0f);  // nothing asked: silence
  ASSERT_NE(mixer.Play(clip, {}), 0u);
  const std::vector<float> out = Render(mixer, kFrameOfGame);
  EXPECT_GT(std::fabs(out[0]), 0.1f);
  EXPECT_GT(std::fabs(out[1]), 0.1f);
}

TEST(AudioMixerTest, AOneShotEndsAndAStoppedLoopFallsSilentWithinABlock) {
  AudioMixer mixer(kRate);
  const AudioClip* shot = mixer.Adopt(Constant(0.5f, 0.01f));
  const AudioClip* loop = mixer.Adopt(Constant(0.5f, 0.01f));
  mixer.Play(shot, {});
  const VoiceId looping = mixer.Play(loop, {.loop = true});
  // Both clips last 0.01 s, about 480 frames, and this renders 4800: the one-shot is long over and
  // the loop has gone round several times.
  Render(mixer, kRate / 10);                  // far past the one-shot's end
  EXPECT_GT(Peak(Render(mixer, 256)), 0.1f);  // the loop goes on
  mixer.Stop(looping);
  // A stopped voice fades instead of being cut, so the silence is exact only after this block has
  // been used up.
  Render(mixer, AudioMixer::kBlockFrames);  // the fade-out block
  EXPECT_EQ(Peak(Render(mixer, kFrameOfGame)), 0.0f);
  // Silence alone could come from a voice still held at zero gain; the count shows that both were
  // given back.
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixerTest, ZeroVolumeAnywhereOnTheWayIsSilence) {
  struct Case {
    const char* what;
    AudioBus bus;
    float master, music, effects;
    bool muted;
  };
  const Case cases[] = {
      {"master at 0", AudioBus::Effects, 0.0f, 1.0f, 1.0f, false},
      {"effects at 0", AudioBus::Effects, 1.0f, 1.0f, 0.0f, false},
      {"music at 0", AudioBus::Music, 1.0f, 0.0f, 1.0f, false},
      {"muted", AudioBus::Music, 1.0f, 1.0f, 1.0f, true},
      {"muted", AudioBus::Effects, 1.0f, 1.0f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixer mixer(kRate);
    mixer.SetMasterVolume(c.master);
    mixer.SetBusVolume(AudioBus::Music, c.music);
    mixer.SetBusVolume(AudioBus::Effects, c.effects);
    mixer.SetMuted(c.muted);
    mixer.Play(mixer.Adopt(Sine(440.0f, 1.0f, 0.5f)), {.bus = c.bus});
    // No render comes before this one to let levels settle, so the output has to be exactly 0 from
    // the first frame.
    EXPECT_EQ(Peak(Render(mixer, kFrameOfGame * 4)), 0.0f);
  }
}

TEST(AudioMixerTest, TwentySoundsAtFullScaleAtOnceNeverClip) {
  AudioMixer mixer(kRate);
  // In phase, each at full scale: the worst case for the sum.
  const AudioClip* tone = mixer.Adopt(Sine(220.0f, 1.0f, 0.5f));
  const AudioClip* thud = mixer.Adopt(Constant(1.0f, 0.3f));
  // Even turns play the thud and odd ones the tone, and the pan goes through -0.9, 0 and 0.9. Only
  // the first four loop, so the other thuds end at 0.3 s and the rest of the half second is
  // rendered with fewer voices.
  for (int i = 0; i < 20; ++i)
    mixer.Play(i % 2 ? tone : thud, {.pan = (i % 3 - 1) * 0.9f, .loop = i < 4});
  const std::vector<float> out = Render(mixer, kRate / 2);
  EXPECT_LT(Peak(out), 1.0f);
  EXPECT_GT(Peak(out), 0.5f);  // held under full scale, not squashed to nothing
  for (float s : out) ASSERT_TRUE(std::isfinite(s));
}

TEST(AudioMixerTest, OneShotsBeyondTheVoicesTakeTheOldestOneShotButNeverALoop) {
  AudioMixer mixer(kRate);
  mixer.SetBusVolume(AudioBus::Effects, 0.0f);  // only the music's loop is heard
  // The loop starts before any one-shot, which makes it the oldest voice: a choice by age alone
  // would take it first.
  mixer.Play(mixer.Adopt(Constant(0.25f, 0.05f)), {.loop = true, .bus = AudioBus::Music});
  const AudioClip* shot = mixer.Adopt(Constant(0.5f, 1.0f));
  for (int i = 0; i < AudioMixer::kVoiceCount * 2; ++i) {
    mixer.Play(shot, {});
    // The short render gives each shot a different age, while the one-second clip is still playing
    // when the next is asked for.
    Render(mixer, 64);
  }
  EXPECT_GT(Peak(Render(mixer, kFrameOfGame)), 0.1f);
}

TEST(AudioMixerTest, PanSendsASoundToItsSideAndMovesItWithoutAJump) {
  AudioMixer mixer(kRate);
  // A pan of -1 is fully left, so the right channel is expected to be practically 0.
  const VoiceId v = mixer.Play(mixer.Adopt(Constant(0.5f, 1.0f)), {.pan = -1.0f, .loop = true});
  std::vector<float> out = Render(mixer, 256);
  EXPECT_GT(out[0], 0.3f);
  EXPECT_NEAR(out[1], 0.0f, 1e-6f);
  mixer.SetVoice(v, 1.0f, 1.0f);
  // Exactly one block is rendered, so its first samples still lie near the old side and its last
  // ones have reached the new side.
  out = Render(mixer, AudioMixer::kBlockFrames);
  // Eased across the block: each step is small, and it ends on the right.
  for (std::size_t i = 2; i < out.size(); i += 2) ASSERT_LT(std::fabs(out[i] - out[i - 2]), 0.01f);
  EXPECT_NEAR(out[out.size() - 2], 0.0f, 0.01f);
  EXPECT_GT(out.back(), 0.3f);
}

TEST(AudioMixerTest, MuffledMusicIsQuieterAndDuller) {
  // Each call builds a fresh mixer, so no level or filter state carries over between the four
  // measurements.
  auto level = [](bool muffled, float hz) {
    AudioMixer mixer(kRate);
    mixer.SetMusicMuffled(muffled);
    mixer.Play(mixer.Adopt(Sine(hz, 0.5f, 1.0f)), {.loop = true, .bus = AudioBus::Music});
    Render(mixer, kRate / 2);  // past the easing
    // 0.1 s holds 22 cycles of the 220 Hz tone, enough for the window to contain its true peak.
    return Peak(Render(mixer, kRate / 10));
  };
  // Lower volume alone would satisfy this check. The next one divides the muffled level by the
  // clear one at each pitch, so a loss equal at both pitches would fail it.
  EXPECT_LT(level(true, 220.0f), level(false, 220.0f));
  // High notes lose more than low ones.
  EXPECT_LT(level(true, 4000.0f) / level(false, 4000.0f),
            level(true, 220.0f) / level(false, 220.0f));
}

}  // namespace
}  // namespace engine
