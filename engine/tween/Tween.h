// Tween handles. A `Tween` names one running tween (a tweener, a delayed call or a sequence)
// by manager, slot and serial number; it never owns it. Every operation on the handle of a
// tween that has ended (completed, killed, or its target destroyed) is a harmless no-op, so a
// component may keep "the running tween or none" in a plain field and kill it at will.
//
// Typical use, in the manner of the tweening library the game was designed with:
//   _fade = Tween::To([&] { return _image.color; }, [&](glm::vec4 c) { _image.color = c; },
//                     glm::vec4(1, 1, 1, 0), 0.5f)
//               .SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).OnComplete([] { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;
class RandomGenerator;
namespace tween_detail {
struct Record;
}

// How a looping tween starts each new loop.
enum class LoopType : std::uint8_t {
  Restart,      // from the start again
  Yoyo,         // backwards, then forwards, ...
  Incremental,  // onwards from where the previous loop ended
};

// How a rotation tween gets to its end angles.
enum class RotateMode : std::uint8_t {
  Fast,           // the shortest way to the end orientation (never more than half a turn)
  FastBeyond360,  // through the Euler angles as given: (0, 0, 720) turns twice
};

using TweenCallback = std::function<void()>;

class Tween {
 public:
  // The empty handle ("no tween").
  Tween() = default;

  // ---- Creating tweens (on the current tween manager) ----

  // Animates a value read by `getter` and written by `setter` to `end` over `duration` seconds.
  // The start value is read when the tween first plays (after its delay).
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                  glm::vec2 end, float duration);
  static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                  glm::vec3 end, float duration);
  // Colours are 4-vectors (r, g, b, a).
  static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                  glm::vec4 end, float duration);
  // Fades only the alpha of a colour; the other channels are left as they are at each step.
  static Tween ToAlpha(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                       float endAlpha, float duration);
  // A value from `from` to `to` handed to `onValue` at each step.
  static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  // Calls `callback` once after `delay` seconds. Real time by default, as in the tweening
  // library this mirrors; pass false to wait in game time (stretched by the time scale).
  static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
  // An elastic kick of the value by `punch` and back to where it started: `vibrato` swings per
  // second, each back-swing `elasticity` (0..1) times as far as the swing before it.
  static Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                     glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  // A random jitter of the value around where it started, back there at the end: `vibrato`
  // jolts per second of up to `strength` on each axis, turning up to `randomness` degrees away
  // from the opposite of the jolt before; with `fadeOut` they die down to nothing.
  static Tween Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                     float duration, glm::vec3 strength, RandomGenerator& random, int vibrato = 10,
                     float randomness = 90.0f, bool fadeOut = true);
  // Along straight segments through `waypoints`, from wherever the value is when the tween
  // starts, at constant speed.
  static Tween Path(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                    std::vector<glm::vec3> waypoints, float duration);

  // Kills every running tween of the current manager; returns how many.
  static int KillAll(bool complete = false);
  // Kills the running tweens whose target is `target` (see SetTarget); returns how many.
  static int KillTarget(const Object& target, bool complete = false);

  // ---- Settings (chainable; they return this handle) ----

  // Easing curve; tweeners default to OutQuad, sequences to Linear.
  Tween& SetEase(Ease ease);
  // `loops` plays (−1 = for ever). Ignored once the tween has run or sits in a sequence.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // Seconds before the first play. Ignored once the tween has run or sits in a sequence.
  Tween& SetDelay(float seconds);
  // true: runs on real time, untouched by the time scale; false (default): game time.
  Tween& SetUpdate(bool ignoreTimeScale);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the given end value to the current one; jumps to the end value now.
  Tween& From(bool relative = false);
  // Whether the tween is killed when it completes (default true).
  Tween& SetAutoKill(bool autoKill);
  // The object the tween animates (the transform and UI shortcuts set it). The tween is found
  // by KillTarget, and dropped — no further step, no callback — once the object is destroyed,
  // so a getter or setter that reaches into it never sees freed memory. Set it on every tween
  // whose getter, setter or callbacks use an engine object.
  Tween& SetTarget(const Object& target);

  Tween& OnStart(TweenCallback callback);
  Tween& OnUpdate(TweenCallback callback);
  // After each loop (also the last).
  Tween& OnStepComplete(TweenCallback callback);
  Tween& OnComplete(TweenCallback callback);
  // When the tween is killed (also by completing). Not called when the tween is dropped because
  // its target was destroyed, nor when the whole manager goes away.
  Tween& OnKill(TweenCallback callback);

  // ---- Control ----

  void Pause();
  void Play();
  // Stops the tween for good; with `complete` it first jumps to its end (running its callbacks),
  // which tweens that loop for ever do not have.
  void Kill(bool complete = false);
  // Jumps to the end of the last loop, runs the completion callbacks and (with auto-kill) kills
  // it. Does nothing for a tween that loops for ever.
  void Complete();

  // ---- Queries ----

  // Refers to a tween that has not been killed.
  bool IsActive() const;
  // Active, not paused and not complete (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played, with or without the loops before the current one (the delay not counted).
  float Elapsed(bool includeLoops = true) const;
  // Length of one loop, or of all loops (−1 for ever).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  friend bool operator==(const Tween& a, const Tween& b) {
    return a._manager == b._manager && a._index == b._index && a._serial == b._serial;
  }

 protected:
  friend class TweenManager;
  Tween(std::uint32_t manager, std::uint32_t index, std::uint64_t serial)
      : _manager(manager), _index(index), _serial(serial) {}
  // The live record this handle names (and its manager), or null.
  tween_detail::Record* Live(TweenManager** manager = nullptr) const;

  std::uint32_t _manager = 0;
  std::uint32_t _index = 0;
  std::uint64_t _serial = 0;
};

}  // namespace engine
