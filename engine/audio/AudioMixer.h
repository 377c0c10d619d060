// The sound mixer: a fixed set of voices, each playing one clip onto the music or the
// effects bus, summed through the bus volumes and the master volume into interleaved
// stereo float frames, then through a limiter, so any number of sounds at once stays inside
// full scale.
//
// Threads. Requests (Play, Stop, SetVoice) come from one thread, the game's; Render runs on
// another, the audio device's callback (or the caller's own thread in tests and benches).
// Requests travel through a lock-free single-producer single-consumer queue that Render
// drains at its start, so a sound asked for before a Render call is heard in that call's
// first frame. Volumes, mute and the music's muffling are atomics any thread may set.
// Render never allocates, locks or waits.
//
// Clips are adopted by the mixer (Adopt) and live as long as it does, so a voice never
// reads a freed clip whichever thread let go of it last.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

enum class AudioBus : std::uint8_t { Music, Effects };

// How one voice plays its clip.
struct VoiceParams {
  float gain = 1.0f;   // linear, before the bus and master volumes
  float pan = 0.0f;    // -1 left … 0 centre … +1 right (equal power)
  float pitch = 1.0f;  // playback rate (1 = as recorded)
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
};

// A voice's ticket; 0 is none. Tickets are never reused within a mixer's life.
using VoiceId = std::uint32_t;

class AudioMixer {
 public:
  static constexpr int kVoiceCount = 32;
  static constexpr int kChannels = 2;
  // Render works through a request of any length in blocks of at most this many frames.
  static constexpr int kBlockFrames = 512;

  explicit AudioMixer(int sampleRate = 48000);

  int SampleRate() const { return _sampleRate; }

  // --- the game thread ---
  // Keeps `clip` for the mixer's life; the pointer stays valid until the mixer goes.
  const AudioClip* Adopt(AudioClip clip);
  // Starts `clip` (adopted by this mixer). When every voice is busy, the one-shot that has
  // played longest gives way; loops are never cut for a one-shot. 0 when the request could
  // not be queued (the queue is full) or the clip is empty.
  VoiceId Play(const AudioClip* clip, const VoiceParams& params);
  void Stop(VoiceId voice);
  // New gain and pan for a playing voice (a positional source moved); eased in over one block.
  void SetVoice(VoiceId voice, float gain, float pan);
  // Requests dropped because the queue was full (the game asked faster than the device pulls).
  std::uint64_t DroppedRequests() const { return _dropped; }

  // --- any thread ---
  void SetMasterVolume(float v) { _master.store(Clamp01(v), std::memory_order_relaxed); }
  void SetBusVolume(AudioBus bus, float v) {
    _bus[Index(bus)].store(Clamp01(v), std::memory_order_relaxed);
  }
  void SetMuted(bool muted) { _muted.store(muted, std::memory_order_relaxed); }
  float MasterVolume() const { return _master.load(std::memory_order_relaxed); }
  float BusVolume(AudioBus bus) const { return _bus[Index(bus)].load(std::memory_order_relaxed); }
  bool Muted() const { return _muted.load(std::memory_order_relaxed); }
  // Muffled music is low-passed and quieter (a panel is open over the game); eased over ~0.3 s.
  void SetMusicMuffled(bool muffled) { _muffled.store(muffled, std::memory_order_relaxed); }

  // --- the audio thread ---
  // Writes `frames` interleaved stereo frames (left, right) into `out`.
  void Render(float* out, int frames);
  // Voices sounding at the end of the last Render (for tests and the bench).
  int ActiveVoices() const { return _activeVoices.load(std::memory_order_relaxed); }

 private:
  enum class Op : std::uint8_t { Play, Stop, Set };
  struct Request {
    Op op = Op::Play;
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    VoiceParams params;
  };
  struct Voice {
    VoiceId id = 0;  // 0: free
    const AudioClip* clip = nullptr;
    VoiceParams params;
    double position = 0.0;                        // in the clip's samples
    double step = 1.0;                            // clip samples per output frame
    float left = 0.0f, right = 0.0f;              // gains used at the end of the last block
    float targetLeft = 0.0f, targetRight = 0.0f;  // gains to reach by the end of this block
    bool stopping = false;                        // fading out over one block, then free
    std::uint64_t startedAt = 0;                  // output frame it started on
  };

  static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
  static int Index(AudioBus bus) { return static_cast<int>(bus); }
  void Push(const Request& r);
  void Apply(const Request& r);
  static void PanGains(float gain, float pan, float& left, float& right);
  void RenderBlock(float* out, int frames);

  int _sampleRate;
  // Game thread only.
  std::deque<AudioClip> _clips;
  VoiceId _nextId = 1;
  std::uint64_t _dropped = 0;
  SpscQueue<Request> _requests{1024};

  std::atomic<float> _master{1.0f};
  std::array<std::atomic<float>, 2> _bus{};
  std::atomic<bool> _muted{false};
  std::atomic<bool> _muffled{false};
  std::atomic<int> _activeVoices{0};

  // Audio thread only.
  std::array<Voice, kVoiceCount> _voices{};
  std::array<float, kBlockFrames * kChannels> _musicMix{};
  std::array<float, kBlockFrames * kChannels> _effectsMix{};
  float _muffle = 0.0f;                     // 0 clear … 1 muffled, eased
  float _lowLeft = 0.0f, _lowRight = 0.0f;  // the music low-pass's state
  float _envelope = 0.0f;                   // the limiter's peak follower
  float _releasePerFrame = 0.0f;
  float _muffleStep = 0.0f;
  std::uint64_t _framesRendered = 0;
};

}  // namespace engine
