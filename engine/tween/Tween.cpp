/*
 * Creates tweens on the current manager and carries out the operations on their handles. The
 * factories pack getter, setter and end data into a plugin; Punch and Shake first work out a list
 * of offsets with a weight for each, so their whole motion is fixed at creation. Settings,
 * controls and queries go through Live, which turns the handle into a record or null, and null
 * means doing nothing or returning a neutral value. Flags on the record decide what is still
 * allowed: touched blocks loops and delay, started blocks From, and a parent leaves pausing and
 * auto-kill to the enclosing sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using tween_detail::kNoIndex;
using tween_detail::Record;

namespace {

TweenManager* CurrentOrLog() {
  TweenManager* m = TweenManager::Current();
  if (m == nullptr) Log::Error("Tween: no tween manager is running; the tween was not created");
  return m;
}

template <typename T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  TweenManager* m = CurrentOrLog();
  if (m == nullptr) return {};
  return m->CreateTweener<ValuePlugin<T>>(duration, std::move(getter), std::move(setter), end);
}

// Shortens v to maxLength and keeps its direction; shorter vectors pass unchanged. (3, 4, 0) has
// length 5, so a limit of 2.5 gives (1.5, 2, 0). The test for a positive length keeps a zero
// vector out of the division.
glm::vec3 ClampLength(glm::vec3 v, float maxLength) {
  const float length = glm::length(v);
  return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

}  // namespace

// ---- Creation ----

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                float duration) {
  return MakeValue<float>(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                glm::vec2 end, float duration) {
  return MakeValue<glm::vec2>(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                glm::vec3 end, float duration) {
  return MakeValue<glm::vec3>(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                glm::vec4 end, float duration) {
  return MakeValue<glm::vec4>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::ToAlpha(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                     float endAlpha, float duration) {
  TweenManager* m = CurrentOrLog();
  if (m == nullptr) return {};
  return m->CreateTweener<AlphaPlugin>(duration, std::move(getter), std::move(setter), endAlpha);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // The constant getter makes `from` the start value, whatever the receiver of onValue currently
  // holds.
  return MakeValue<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tween::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
  TweenManager* m = CurrentOrLog();
  if (m == nullptr) return {};
  Tween t = m->CreateEmpty(delay);
  // Resolved without a null check because the tween was created on this same manager one line
  // earlier.
  Record* r = m->Resolve(t);
  r->ease = Ease::Linear;
  r->ignoreTimeScale = ignoreTimeScale;
  // The end of the (only) loop, leaving OnComplete free for the caller.
  r->onStepComplete = std::move(callback);
  return t;
}

Tween Tween::Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                   glm::vec3 punch, float duration, int vibrato, float elasticity) {
  TweenManager* m = CurrentOrLog();
  if (m == nullptr) return {};
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  // Swings alternate in direction and shrink evenly to nothing; each takes longer than the one
  // before, so the kick is sharp and the settling soft.
  const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  // Example: vibrato 10 over 0.5 s gives 5 swings. A punch of length 1 with elasticity 1 then
  // loses 0.2 per swing, so the offsets are 1, -0.8, 0.6, -0.4 and 0 along the punch, with weights
  // 1 to 5. Elasticity 0.5 halves only the backward swings, to -0.4 and -0.2.
  float strength = glm::length(punch);
  const float decay = strength / static_cast<float>(swings);
  // Filled with zeros because the loop leaves before writing the last offset; that untouched zero
  // is what brings the value home.
  std::vector<glm::vec3> offsets(static_cast<std::size_t>(swings), glm::vec3(0.0f));
  std::vector<float> weights(static_cast<std::size_t>(swings));
  for (int i = 0; i < swings; ++i) {
    // Set before the break, since the closing keyframe needs a weight too.
    weights[i] = static_cast<float>(i + 1);
    if (i == swings - 1) break;  // the last keyframe returns to the start
    if (i == 0) {
      offsets[i] = punch;
    } else if (i % 2 != 0) {
      offsets[i] = -ClampLength(punch, strength * elasticity);
    } else {
      offsets[i] = ClampLength(punch, strength);
    }
    strength -= decay;
  }
  return m->CreateTweener<KeyframePlugin>(duration, std::move(getter), std::move(setter),
                                          std::move(offsets), weights);
}

Tween Tween::Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                   float duration, glm::vec3 strength, RandomGenerator& random, int vibrato,
                   float randomness, bool fadeOut) {
  TweenManager* m = CurrentOrLog();
  if (m == nullptr) return {};
  // At least two, one jolt and one return, even when vibrato times duration rounds down to 0 or 1.
  const int jolts = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
  std::vector<glm::vec3> offsets(static_cast<std::size_t>(jolts), glm::vec3(0.0f));
  std::vector<float> weights(static_cast<std::size_t>(jolts));
  // Each jolt heads roughly back the way the last one came, in a plane turned a random amount
  // about the up axis; fading jolts grow longer as they grow weaker.
  float angle = random.Range(0.0f, 360.0f);
  for (int i = 0; i < jolts; ++i) {
    // Falls in even steps from 1: with 5 jolts the shares are 1, 0.8, 0.6 and 0.4, and the last
    // keyframe is zero anyway.
    const float share = 1.0f - static_cast<float>(i) / static_cast<float>(jolts);
    weights[i] = fadeOut ? static_cast<float>(i + 1) : 1.0f;
    if (i == jolts - 1) break;  // the last keyframe returns to the start
    // Turning by half a circle reverses the jolt, and the random part spreads it. From 30 degrees
    // with randomness 90, the next angle lies between -240 and -60.
    if (i > 0) angle = angle - 180.0f + random.Range(-randomness, randomness);
    const float a = glm::radians(angle);
    // Draws come from the caller's generator in a fixed order, angle first and then turn. Adding
    // or reordering draws changes the shake for a given seed, and the numbers its later users get.
    const glm::quat turn =
        glm::angleAxis(glm::radians(random.Range(-randomness, randomness)), glm::vec3(0, 1, 0));
    // The direction has unit length, so multiplying by strength component by component keeps each
    // axis within its own limit.
    const glm::vec3 direction = turn * glm::vec3(std::cos(a), std::sin(a), 0.0f);
    offsets[i] = direction * strength * (fadeOut ? share : 1.0f);
  }
  return m->CreateTweener<KeyframePlugin>(duration, std::move(getter), std::move(setter),
                                          std::move(offsets), weights);
}

Tween Tween::Path(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                  std::vector<glm::vec3> waypoints, float duration) {
  TweenManager* m = CurrentOrLog();
  if (m == nullptr) return {};
  return m->CreateTweener<PathPlugin>(duration, std::move(getter), std::move(setter),
                                      std::move(waypoints));
}

int Tween::KillAll(bool complete) {
  TweenManager* m = TweenManager::Current();
  return m == nullptr ? 0 : m->KillAll(complete);
}

int Tween::KillTarget(const Object& target, bool complete) {
  TweenManager* m = TweenManager::Current();
  return m == nullptr ? 0 : m->KillTarget(target.Handle(), complete);
}

// ---- Settings ----

Record* Tween::Live(TweenManager** manager) const {
  // Looked up afresh for each operation, so a handle whose tween has ended yields null rather than
  // an old record. The manager is handed out even when the record is null, so callers test the
  // record first.
  TweenManager* m = TweenManager::Find(_manager);
  if (manager != nullptr) *manager = m;
  return m == nullptr ? nullptr : m->Resolve(*this);
}

Tween& Tween::SetEase(Ease ease) {
  Record* r = Live();
  if (r == nullptr) return *this;
  r->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  Record* r = Live();
  if (r == nullptr) return *this;
  if (r->touched) {
    Log::Warn("Tween: SetLoops ignored: the tween has already run or sits in a sequence");
    return *this;
  }
  // Any negative count becomes -1, the single mark for endless that Kill and Duration test by
  // sign. Zero is raised to 1, so a tween plays at least once.
  r->loops = loops < 0 ? -1 : std::max(loops, 1);
  r->loopType = loopType;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  Record* r = Live();
  if (r == nullptr) return *this;
  if (r->touched) {
    Log::Warn("Tween: SetDelay ignored: the tween has already run or sits in a sequence");
    return *this;
  }
  r->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  Record* r = Live();
  if (r == nullptr) return *this;
  r->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  Record* r = Live();
  if (r == nullptr) return *this;
  r->relative = relative;
  return *this;
}

Tween& Tween::From(bool relative) {
  Record* r = Live();
  if (r == nullptr) return *this;
  // A delayed call has no plugin and so no value to reverse. The started test also refuses a
  // second From.
  if (r->started || r->plugin == nullptr) {
    Log::Warn("Tween: From ignored: the tween has already started or has no value");
    return *this;
  }
  r->started = true;
  // Overwrites an earlier SetRelative: after SetRelative(true), a plain From() is absolute again.
  // StartupFrom runs at once with this argument, so the choice has to be made here and not later
  // in the chain.
  r->relative = relative;
  r->plugin->StartupFrom(relative);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  Record* r = Live();
  if (r == nullptr) return *this;
  // Silently ignored for a tween inside a sequence, which keeps the setting it has.
  if (r->parent == kNoIndex) r->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  Record* r = Live();
  if (r == nullptr) return *this;
  r->target = target.Handle();
  return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
  Record* r = Live();
  if (r == nullptr) return *this;
  r->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
  Record* r = Live();
  if (r == nullptr) return *this;
  // Taken before the move, after which the callback's content is unspecified. Passing an empty
  // callback clears the flag.
  r->hasUpdate = static_cast<bool>(callback);
  r->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
  Record* r = Live();
  if (r == nullptr) return *this;
  r->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
  Record* r = Live();
  if (r == nullptr) return *this;
  r->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
  Record* r = Live();
  if (r == nullptr) return *this;
  r->onKill = std::move(callback);
  return *this;
}

// ---- Control ----

void Tween::Pause() {
  Record* r = Live();
  if (r == nullptr) return;
  // A tween in a sequence is not paused on its own; pause the outermost sequence instead.
  if (r->parent == kNoIndex) r->playing = false;
}

void Tween::Play() {
  Record* r = Live();
  if (r == nullptr) return;
  if (r->parent == kNoIndex) r->playing = true;
}

void Tween::Kill(bool complete) {
  TweenManager* manager = nullptr;
  Record* r = Live(&manager);
  if (r == nullptr) return;
  // The jump to the end is skipped for endless tweens, which have no end, and for tweens in a
  // sequence; both are just killed.
  if (complete && r->parent == kNoIndex && r->loops >= 0) {
    // The tween is in the middle of its own step, for instance when one of its callbacks calls
    // Kill. Only flags are set, so the record is not completed and removed under the code still
    // working on it.
    if (r->stepping > 0) {
      r->pendingComplete = r->pendingKill = true;  // done when its own step returns
      return;
    }
    manager->CompleteRecord(_index);
  }
  manager->KillRecord(_index, true);
}

void Tween::Complete() {
  TweenManager* manager = nullptr;
  if (Live(&manager) == nullptr) return;
  manager->CompleteRecord(_index);
}

// ---- Queries ----

bool Tween::IsActive() const {
  return Live() != nullptr;
}

bool Tween::IsPlaying() const {
  TweenManager* m = nullptr;
  const Record* r = Live(&m);
  // The tween's own completion is checked first, then the loop climbs to the outermost sequence,
  // whose flags decide. A child of a paused sequence therefore reports that it is not playing.
  if (r == nullptr || r->completed) return false;
  while (r->parent != kNoIndex) r = &m->At(r->parent);
  return r->playing && !r->completed;
}

bool Tween::IsComplete() const {
  const Record* r = Live();
  return r != nullptr && r->completed;
}

float Tween::Elapsed(bool includeLoops) const {
  const Record* r = Live();
  if (r == nullptr) return 0.0f;
  // With 2 s loops, three of them done and 0.5 s into the fourth, this gives 6.5 s, or 0.5 s
  // without the loops.
  return includeLoops ? static_cast<float>(r->loop) * r->duration + r->loopPosition
                      : r->loopPosition;
}

float Tween::Duration(bool includeLoops) const {
  const Record* r = Live();
  if (r == nullptr) return 0.0f;
  // Tested before the endless case, so a tween that loops for ever still reports the length of one
  // loop.
  if (!includeLoops) return r->duration;
  return r->loops < 0 ? -1.0f : r->duration * static_cast<float>(r->loops);
}

int Tween::CompletedLoops() const {
  const Record* r = Live();
  if (r == nullptr) return 0;
  // A completed tween reports its full loop count; until then the current loop's index equals the
  // number already finished.
  return r->completed ? r->loops : r->loop;
}

}  // namespace engine
