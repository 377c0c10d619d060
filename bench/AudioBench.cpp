// The sound's costs: one device pull of the mixer with every voice busy (the audio thread's
// budget is the pull's length, 512 frames = 10.7 ms at 48 kHz), and making every sound of
// the game at start.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "game/services/SoundBank.h"

namespace {

void BM_MixerPullAllVoices(benchmark::State& state) {
  engine::AudioMixer mixer(48000);
  const game::SoundBank bank = game::SoundBank::Build(mixer);
  mixer.SetMusicMuffled(true);  // the filter's path too
  mixer.Play(bank.music, {.loop = true, .bus = engine::AudioBus::Music});
  for (int i = 1; i < engine::AudioMixer::kVoiceCount; ++i)
    mixer.Play(bank.hum,
               {.gain = 0.5f, .pan = (i % 5 - 2) * 0.4f, .pitch = 1.0f + i * 0.01f, .loop = true});
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    mixer.Render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixerPullAllVoices)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseEverySound(benchmark::State& state) {
  for (auto _ : state) {
    engine::AudioMixer mixer(48000);
    benchmark::DoNotOptimize(game::SoundBank::Build(mixer));
  }
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
