// A sequence: tweens, intervals and callbacks laid out on one timeline and played as a single
// tween (which may loop, be delayed, paused, completed or killed like any other). Tweens put in
// a sequence are driven by it and no longer on their own; each starts — reads its start value —
// when the timeline reaches it, so "move here, then there" chains work as expected.
#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // A new, empty sequence on the current tween manager.
  static Sequence Create();

  // At the end of the timeline (after the tween's own delay).
  Sequence& Append(Tween tween);
  // At the same time as the last thing added.
  Sequence& Join(Tween tween);
  // At `time` seconds from the timeline's start.
  Sequence& Insert(float time, Tween tween);
  // An empty stretch at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  // A call at the end of the timeline, when the sequence plays past it.
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float time, TweenCallback callback);

  // The settings of Tween, chainable as a Sequence.
  Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
  Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
    return Self(Tween::SetLoops(loops, loopType));
  }
  Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  Sequence& SetUpdate(bool ignoreTimeScale) { return Self(Tween::SetUpdate(ignoreTimeScale)); }
  Sequence& SetAutoKill(bool autoKill) { return Self(Tween::SetAutoKill(autoKill)); }
  Sequence& OnStart(TweenCallback c) { return Self(Tween::OnStart(std::move(c))); }
  Sequence& OnUpdate(TweenCallback c) { return Self(Tween::OnUpdate(std::move(c))); }
  Sequence& OnStepComplete(TweenCallback c) { return Self(Tween::OnStepComplete(std::move(c))); }
  Sequence& OnComplete(TweenCallback c) { return Self(Tween::OnComplete(std::move(c))); }
  Sequence& OnKill(TweenCallback c) { return Self(Tween::OnKill(std::move(c))); }

 private:
  friend class TweenManager;
  Sequence(std::uint32_t manager, std::uint32_t index, std::uint64_t serial)
      : Tween(manager, index, serial) {}
  Sequence& Self(Tween&) { return *this; }
};

}  // namespace engine
