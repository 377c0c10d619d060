// The tween manager: owns every tween of one world and steps them once per frame, after the
// components' Update, on game time (scaled) or real time (unscaled) as each tween asks. The
// world creates it on first use (World::GetSystem<TweenManager>(), which Tween's factories
// do); a manager may also stand alone and be stepped by hand with Advance().
//
// Sections: records (storage of one tween) · the manager (creation, stepping, control).
//
// Storage is a pool of fixed-size chunks, so a record never moves while a callback runs and
// running tweens cost no allocation per frame. Callbacks may create, kill or complete tweens —
// their own included — while the manager steps: a killed record is only marked dead and its
// slot reused after the step; completing a tween that is in the middle of its own step takes
// effect as soon as that step has finished.
//
// A tween may have a target (an engine object: a transform, a component, a game object).
// Before every step the target is asked whether it is still alive; once it is gone the tween
// is dropped without another write or callback, so it never reaches freed memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

namespace tween_detail {

inline constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
inline constexpr std::size_t kPluginStorage = 160;

enum class Kind : std::uint8_t { Tweener, Sequence };

// One item on a sequence's timeline: a tween (by slot and serial) or a callback.
struct SequenceEntry {
  float start = 0.0f;
  float end = 0.0f;
  std::uint32_t index = kNoIndex;
  std::uint64_t serial = 0;
  TweenCallback callback;
};

// Laid out for the per-frame pass: the fields every step reads fill the first cache line and
// the plugin (whose setter it calls) follows; what only starts, ends and sequences use comes
// after.
struct Record {
  // Unique over the whole process; 0 while the slot is free or its tween dead.
  std::uint64_t serial = 0;
  TweenPlugin* plugin = nullptr;  // lives in `storage`; null for delayed calls and sequences
  ObjectHandle target;            // slot 0: no target
  float duration = 0.0f;          // one loop
  float delay = 0.0f;
  float elapsedDelay = 0.0f;
  float loopPosition = 0.0f;        // seconds into the current loop
  int loops = 1;                    // −1 = for ever
  int loop = 0;                     // index of the current loop
  std::uint32_t parent = kNoIndex;  // the sequence that drives it
  std::uint16_t stepping = 0;       // > 0 while its own step runs
  Kind kind = Kind::Tweener;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool playing : 1 = true;
  bool started : 1 = false;  // start value read
  bool touched : 1 = false;  // stepped at least once, or put in a sequence: settings locked
  bool completed : 1 = false;
  bool ignoreTimeScale : 1 = false;
  bool relative : 1 = false;
  bool autoKill : 1 = true;
  bool pendingComplete : 1 = false;
  bool pendingKill : 1 = false;
  bool hasUpdate : 1 = false;  // onUpdate is set
  alignas(std::max_align_t) std::byte storage[kPluginStorage];
  TweenCallback onUpdate;
  TweenCallback onStart;
  TweenCallback onStepComplete;
  TweenCallback onComplete;
  TweenCallback onKill;
  float sequencedTime = -1.0f;  // in a sequence: the time it was last moved to
  float timeline = -1.0f;       // sequences: the timeline position last played to
  float lastInsert = 0.0f;
  std::vector<SequenceEntry> entries;
};

}  // namespace tween_detail

class TweenManager final : public WorldSystem {
 public:
  // After navigation and the other systems that move objects, so a tween has the last word.
  static constexpr int kOrder = 50;

  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The manager new tweens go to: the current world's (created on first use); without a world,
  // the most recently created stand-alone manager still alive; else null.
  static TweenManager* Current();
  // The live manager with this id, or null.
  static TweenManager* Find(std::uint32_t id);

  // The world's frame: Advance by its scaled and unscaled frame time.
  void Update() override;
  // One frame: every playing tween advances by the scaled or the unscaled delta.
  void Advance(float scaledDelta, float unscaledDelta);

  // Kills every tween (top-level ones; their nested tweens go with them). Returns how many.
  int KillAll(bool complete = false);
  // Kills the tweens whose target is `target` (not those nested in sequences). Returns how many.
  int KillTarget(ObjectHandle target, bool complete = false);
  // Live top-level tweens (running, paused or waiting out a delay).
  int ActiveCount() const;

  // ---- Creation ----

  // A tweener driven by plugin `P` constructed from `args`.
  template <typename P, typename... Args>
  Tween CreateTweener(float duration, Args&&... args) {
    static_assert(sizeof(P) <= tween_detail::kPluginStorage, "plugin too large for a record");
    static_assert(alignof(P) <= alignof(std::max_align_t));
    const std::uint32_t index = Allocate(tween_detail::Kind::Tweener, duration);
    tween_detail::Record& r = At(index);
    r.plugin = new (r.storage) P(std::forward<Args>(args)...);
    return Tween(_id, index, r.serial);
  }
  // A tweener with no value: it only waits out its duration (delayed calls).
  Tween CreateEmpty(float duration);
  Sequence CreateSequence();

  // For the handles: the live record a handle names, or null.
  tween_detail::Record* Resolve(const Tween& t);
  const tween_detail::Record* Resolve(const Tween& t) const;

 private:
  friend class Tween;
  friend class Sequence;
  using Record = tween_detail::Record;

  static constexpr std::uint32_t kChunkShift = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;

  Record& At(std::uint32_t index) {
    return _chunks[index >> kChunkShift][index & (kChunkSize - 1)];
  }
  const Record& At(std::uint32_t index) const {
    return _chunks[index >> kChunkShift][index & (kChunkSize - 1)];
  }
  std::uint32_t Allocate(tween_detail::Kind kind, float duration);
  void Release(std::uint32_t index);
  // Drops dead and nested records from the active list and frees dead slots.
  void Compact();

  // False (and the tween dropped, silently) when its target has been destroyed.
  bool TargetAlive(std::uint32_t index);
  // Moves a tween to (loop, position), running its callbacks; `cycles` is the incremental
  // offset its parents add. False when the tween died on the way.
  bool StepTo(std::uint32_t index, int loop, float position, int cycles);
  // StepTo once the target is known to be alive.
  bool StepChecked(std::uint32_t index, int loop, float position, int cycles);
  bool GotoTweener(Record& r, std::uint64_t serial, int loop, float position, int cycles);
  bool GotoSequence(Record& r, std::uint64_t serial, int loop, float position, int cycles);
  // Plays a sequence's timeline from where it is to `to` (seconds into one loop).
  bool RunTimeline(Record& s, std::uint64_t serial, float to, int cycles);
  // Splits a time since the start into (loop, position), clamped to the end.
  void Normalize(const Record& r, float time, int& loop, float& position) const;
  float TimelineAt(const Record& s, int loop, float position) const;
  // Runs one of the record's callbacks; false when the record died in it.
  bool Invoke(Record& r, std::uint64_t serial, TweenCallback Record::*which);

  void CompleteRecord(std::uint32_t index);
  void KillRecord(std::uint32_t index, bool runOnKill);
  void Insert(Record& sequence, std::uint32_t sequenceIndex, float time, const Tween& tween,
              const char* how);

  std::uint32_t _id;
  std::vector<std::unique_ptr<Record[]>> _chunks;
  std::uint32_t _capacity = 0;
  std::vector<std::uint32_t> _free;
  std::vector<std::uint32_t> _pendingRelease;
  std::vector<std::uint32_t> _active;  // top-level tweens in creation order
  bool _stepping = false;
  bool _dirty = false;
};

}  // namespace engine
