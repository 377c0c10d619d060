#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The limiter holds peaks to this level; the soft curve above it only catches what a
// single frame's jump could still push past.
constexpr float kLimit = 0.85f;
constexpr float kLimiterReleaseSeconds = 0.25f;
constexpr float kMuffleSeconds = 0.3f;
constexpr float kMuffledCutoffHz = 650.0f;
constexpr float kMuffledGain = 0.55f;

float SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= kLimit) return x;
  const float headroom = 1.0f - kLimit;
  return std::copysign(kLimit + headroom * std::tanh((a - kLimit) / headroom), x);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 48000) {
  for (auto& b : _bus) b.store(1.0f);
  _releasePerFrame = std::exp(-1.0f / (kLimiterReleaseSeconds * static_cast<float>(_sampleRate)));
  _muffleStep = 1.0f / (kMuffleSeconds * static_cast<float>(_sampleRate));
}

const AudioClip* AudioMixer::Adopt(AudioClip clip) {
  _clips.push_back(std::move(clip));
  return &_clips.back();
}

void AudioMixer::Push(const Request& r) {
  if (!_requests.Push(r)) ++_dropped;
}

VoiceId AudioMixer::Play(const AudioClip* clip, const VoiceParams& params) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
  Request r{Op::Play, _nextId, clip, params};
  if (!_requests.Push(r)) {
    ++_dropped;
    return 0;
  }
  return _nextId++;
}

void AudioMixer::Stop(VoiceId voice) {
  if (voice != 0) Push(Request{Op::Stop, voice, nullptr, {}});
}

void AudioMixer::SetVoice(VoiceId voice, float gain, float pan) {
  if (voice == 0) return;
  Request r{Op::Set, voice, nullptr, {}};
  r.params.gain = gain;
  r.params.pan = pan;
  Push(r);
}

void AudioMixer::PanGains(float gain, float pan, float& left, float& right) {
  // Equal power: the centre is 3 dB down on each side, so a sound keeps its loudness as it
  // moves across.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> * 0.25f;
  const float g = std::max(gain, 0.0f);
  left = g * std::cos(angle);
  right = g * std::sin(angle);
}

void AudioMixer::Apply(const Request& r) {
  if (r.op == Op::Play) {
    Voice* slot = nullptr;
    for (Voice& v : _voices)
      if (v.id == 0) {
        slot = &v;
        break;
      }
    if (!slot)
      for (Voice& v : _voices)
        if (!v.params.loop && (!slot || v.startedAt < slot->startedAt)) slot = &v;
    if (!slot) return;  // every voice holds a loop: a one-shot is not worth cutting one
    Voice& v = *slot;
    v = Voice{};
    v.id = r.id;
    v.clip = r.clip;
    v.params = r.params;
    v.step = static_cast<double>(std::max(r.params.pitch, 0.01f)) * r.clip->sampleRate /
             static_cast<double>(_sampleRate);
    PanGains(r.params.gain, r.params.pan, v.targetLeft, v.targetRight);
    // Starts at its gain at once: an event is heard on the very next frame.
    v.left = v.targetLeft;
    v.right = v.targetRight;
    v.startedAt = _framesRendered;
    return;
  }
  for (Voice& v : _voices) {
    if (v.id != r.id) continue;
    if (r.op == Op::Stop) {
      v.stopping = true;
      v.targetLeft = v.targetRight = 0.0f;
    } else if (!v.stopping) {
      v.params.gain = r.params.gain;
      v.params.pan = r.params.pan;
      PanGains(v.params.gain, v.params.pan, v.targetLeft, v.targetRight);
    }
    return;
  }
}

void AudioMixer::Render(float* out, int frames) {
  Request r;
  while (_requests.Pop(r)) Apply(r);
  while (frames > 0) {
    const int n = std::min(frames, kBlockFrames);
    RenderBlock(out, n);
    out += n * kChannels;
    frames -= n;
  }
  int active = 0;
  for (const Voice& v : _voices) active += v.id != 0;
  _activeVoices.store(active, std::memory_order_relaxed);
}

void AudioMixer::RenderBlock(float* out, int frames) {
  std::fill_n(_musicMix.begin(), frames * kChannels, 0.0f);
  std::fill_n(_effectsMix.begin(), frames * kChannels, 0.0f);
  const float invFrames = 1.0f / static_cast<float>(frames);

  for (Voice& v : _voices) {
    if (v.id == 0) continue;
    float* mix = v.params.bus == AudioBus::Music ? _musicMix.data() : _effectsMix.data();
    const std::vector<float>& s = v.clip->samples;
    const double size = static_cast<double>(s.size());
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
      const auto at = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(at));
      const std::size_t next = at + 1 < s.size() ? at + 1 : (v.params.loop ? 0 : at);
      const float sample = s[at] + (s[next] - s[at]) * frac;
      // Gains slide across the block, so a moved or stopped voice does not click.
      const float t = static_cast<float>(i + 1) * invFrames;
      mix[i * 2] += sample * (v.left + (v.targetLeft - v.left) * t);
      mix[i * 2 + 1] += sample * (v.right + (v.targetRight - v.right) * t);
      v.position += v.step;
      if (v.position >= size) {
        if (v.params.loop) {
          v.position = std::fmod(v.position, size);
        } else {
          ended = true;
          break;
        }
      }
    }
    v.left = v.targetLeft;
    v.right = v.targetRight;
    if (ended || v.stopping) v.id = 0;
  }

  const bool muted = _muted.load(std::memory_order_relaxed);
  const float master = muted ? 0.0f : _master.load(std::memory_order_relaxed);
  const float music = _bus[Index(AudioBus::Music)].load(std::memory_order_relaxed) * master;
  const float effects = _bus[Index(AudioBus::Effects)].load(std::memory_order_relaxed) * master;
  const float muffleTarget = _muffled.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
  const float muffledCoef = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * kMuffledCutoffHz /
                                            static_cast<float>(_sampleRate));

  for (int i = 0; i < frames; ++i) {
    if (_muffle < muffleTarget)
      _muffle = std::min(muffleTarget, _muffle + _muffleStep);
    else if (_muffle > muffleTarget)
      _muffle = std::max(muffleTarget, _muffle - _muffleStep);
    // The music through a one-pole low-pass whose corner slides from wide open down to
    // the muffled one.
    const float coef = 1.0f + (muffledCoef - 1.0f) * _muffle;
    _lowLeft += coef * (_musicMix[i * 2] - _lowLeft);
    _lowRight += coef * (_musicMix[i * 2 + 1] - _lowRight);
    // Silence decays the state into denormals, which are slow on every x86.
    if (std::fabs(_lowLeft) < 1e-15f) _lowLeft = 0.0f;
    if (std::fabs(_lowRight) < 1e-15f) _lowRight = 0.0f;
    const float musicGain = music * (1.0f + (kMuffledGain - 1.0f) * _muffle);
    float l = _lowLeft * musicGain + _effectsMix[i * 2] * effects;
    float r = _lowRight * musicGain + _effectsMix[i * 2 + 1] * effects;
    // Limiter: follows the peak at once and lets go slowly, so many sounds at once get
    // quieter together rather than breaking up.
    const float peak = std::max(std::fabs(l), std::fabs(r));
    _envelope = std::max(peak, _envelope * _releasePerFrame);
    if (_envelope > kLimit) {
      const float g = kLimit / _envelope;
      l *= g;
      r *= g;
    }
    out[i * 2] = SoftClip(l);
    out[i * 2 + 1] = SoftClip(r);
  }
  _framesRendered += static_cast<std::uint64_t>(frames);
}

}  // namespace engine
