/*
 * Steps tweens held in pooled records. Advance turns a frame's delta into a loop index and a
 * position, and StepChecked passes them to GotoTweener, which evaluates a plugin, or to
 * GotoSequence, which moves its children through RunTimeline and StepTo, so nesting recurses. Any
 * callback may kill the record being stepped, so the code saves the serial beforehand and gives up
 * if it has changed. KillRecord only zeroes the serial and queues the slot; Compact, run at the
 * start and end of Advance, makes queued slots reusable.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

using tween_detail::Kind;
using tween_detail::kNoIndex;
using tween_detail::Record;
using tween_detail::SequenceEntry;

namespace {

// Live managers, oldest first. Handles find their manager here by id, so a handle that outlives
// its world (or a test's manager) resolves to nothing instead of to freed memory.
std::vector<TweenManager*>& Managers() {
  static std::vector<TweenManager*> managers;
  return managers;
}
std::uint32_t g_nextManagerId = 1;
// Serial numbers are unique over the whole run, across managers, so a handle can never name a
// later tween that reuses its slot.
std::uint64_t g_nextSerial = 1;

// How close to a loop's end counts as there (relative to durations above 1 s).
constexpr float kTimeEpsilon = 1e-5f;
// More loops than this are never walked in one step (a tiny duration against a long frame).
constexpr int kMaxLoopsPerStep = 1 << 16;

}  // namespace

// ---- Registry ----

TweenManager::TweenManager() : _id(g_nextManagerId++) {
  Managers().push_back(this);
}

// Plugins are built by placement new inside the record's storage, so freeing the chunks would not
// run their destructors; they are called by hand here. onKill callbacks do not run.
TweenManager::~TweenManager() {
  auto& managers = Managers();
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
  for (std::uint32_t i = 0; i < _capacity; ++i) {
    Record& r = At(i);
    if (r.plugin != nullptr) r.plugin->~TweenPlugin();
    r.plugin = nullptr;
  }
}

TweenManager* TweenManager::Current() {
  if (World* world = World::TryCurrent()) return &world->GetSystem<TweenManager>();
  auto& managers = Managers();
  return managers.empty() ? nullptr : managers.back();
}

TweenManager* TweenManager::Find(std::uint32_t id) {
  for (TweenManager* m : Managers()) {
    if (m->_id == id) return m;
  }
  return nullptr;
}

// ---- Storage ----

Record* TweenManager::Resolve(const Tween& t) {
  // Serial 0 is rejected first because dead slots hold 0 too and would match. The index is checked
  // here because At does no bounds check.
  if (t._serial == 0 || t._manager != _id || t._index >= _capacity) return nullptr;
  Record& r = At(t._index);
  return r.serial == t._serial ? &r : nullptr;
}

const Record* TweenManager::Resolve(const Tween& t) const {
  return const_cast<TweenManager*>(this)->Resolve(t);
}

std::uint32_t TweenManager::Allocate(Kind kind, float duration) {
  if (_free.empty()) {
    // Growing _chunks moves only the pointers to the chunks, so a Record& held across a callback
    // stays valid even if that callback creates tweens.
    _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
    const std::uint32_t base = _capacity;
    _capacity += kChunkSize;
    // Pushed highest first, so that back() hands out the lowest index first: 0, 1, 2 and so on for
    // the first chunk.
    for (std::uint32_t i = kChunkSize; i-- > 0;) _free.push_back(base + i);
  }
  const std::uint32_t index = _free.back();
  _free.pop_back();
  Record& r = At(index);
  // Only the fields that depend on the arguments are set here. The rest must already hold their
  // defaults, from Record's initializers or from Release.
  r.serial = g_nextSerial++;
  r.kind = kind;
  r.duration = std::max(duration, 0.0f);
  r.ease = kind == Kind::Sequence ? Ease::Linear : kDefaultEase;
  _active.push_back(index);
  return index;
}

// Brings a dead slot back to the defaults Allocate relies on. A field added to Record needs its
// reset here, or the next tween in the slot inherits the old value. The plugin is destroyed here
// and not in KillRecord, because a tween can be killed while its own plugin is still running a
// setter.
void TweenManager::Release(std::uint32_t index) {
  Record& r = At(index);
  if (r.plugin != nullptr) r.plugin->~TweenPlugin();
  r.plugin = nullptr;
  r.serial = 0;
  r.target = ObjectHandle{};
  r.duration = r.delay = r.elapsedDelay = r.loopPosition = 0.0f;
  r.sequencedTime = r.timeline = -1.0f;
  r.loops = 1;
  r.loop = 0;
  r.parent = kNoIndex;
  r.stepping = 0;
  r.kind = Kind::Tweener;
  r.ease = kDefaultEase;
  r.loopType = LoopType::Restart;
  r.playing = true;
  r.started = r.touched = r.completed = r.ignoreTimeScale = r.relative = false;
  r.autoKill = true;
  r.pendingComplete = r.pendingKill = r.hasUpdate = false;
  r.onStart = nullptr;
  r.onUpdate = nullptr;
  r.onStepComplete = nullptr;
  r.onComplete = nullptr;
  r.onKill = nullptr;
  // Swapping with an empty vector gives the memory back as well, which clear() would not do.
  std::vector<SequenceEntry>().swap(r.entries);
  r.lastInsert = 0.0f;
}

// Must not run inside the pass in Advance, which walks _active by position. Dead indices leave
// _active in the same call that frees them: one left behind would be listed twice once Allocate
// reuses the slot, and its tween would step twice a frame. Nested records leave the list but keep
// their slots.
void TweenManager::Compact() {
  _active.erase(std::remove_if(_active.begin(), _active.end(),
                               [this](std::uint32_t i) {
                                 const Record& r = At(i);
                                 return r.serial == 0 || r.parent != kNoIndex;
                               }),
                _active.end());
  for (std::uint32_t index : _pendingRelease) {
    Release(index);
    _free.push_back(index);
  }
  _pendingRelease.clear();
  _dirty = false;
}

Tween TweenManager::CreateEmpty(float duration) {
  const std::uint32_t index = Allocate(Kind::Tweener, duration);
  return Tween(_id, index, At(index).serial);
}

Sequence TweenManager::CreateSequence() {
  const std::uint32_t index = Allocate(Kind::Sequence, 0.0f);
  return Sequence(_id, index, At(index).serial);
}

// ---- Stepping ----

void TweenManager::Update() {
  const TimeState& time = World::Current().TimeData();
  Advance(time.deltaTime, time.unscaledDeltaTime);
}

// Kills with runOnKill false, so onKill stays silent for a lost target. For a nested tween the
// zeroed serial is enough: its sequence sees the mismatch and skips the entry from then on.
bool TweenManager::TargetAlive(std::uint32_t index) {
  Record& r = At(index);
  if (r.target.slot == 0 || Object::IsAlive(r.target)) return true;
  KillRecord(index, false);
  return false;
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
  // Takes in kills and inserts made since the last pass, before the list is walked.
  if (_dirty) Compact();
  _stepping = true;
  // Tweens created by callbacks during this pass join the list and first run next frame.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = _active[i];
    Record& r = At(index);
    if (r.serial == 0 || r.parent != kNoIndex) continue;
    // The target is checked before the playing flag, so a paused tween whose target is gone is
    // dropped too.
    if (!TargetAlive(index) || !r.playing || r.completed) continue;
    float dt = r.ignoreTimeScale ? unscaledDelta : scaledDelta;
    // Written as a negation so that NaN is turned away along with zero and negative deltas. On
    // such a frame nothing is touched and no callback runs.
    if (!(dt > 0.0f)) continue;
    r.touched = true;
    if (r.elapsedDelay < r.delay) {
      r.elapsedDelay += dt;
      if (r.elapsedDelay < r.delay) continue;
      // With a delay of 0.5 s, 0.49 s waited and a frame of 0.02 s, the wait reaches 0.51 s and
      // 0.01 s is played now.
      dt = r.elapsedDelay - r.delay;  // the rest of the frame already plays
      r.elapsedDelay = r.delay;
    }
    int loop = 0;
    float position = 0.0f;
    // Normalize counts loops from the start of the current one, so r.loop is added afterwards and
    // the end must be tested again. With duration 1, loop 2, position 0.9 and dt 0.3 it yields
    // loop 1 at 0.2, hence loop 3; if loops is 3, that is clamped to loop 2 at 1.0.
    Normalize(r, r.loopPosition + dt, loop, position);
    loop += r.loop;
    if (r.loops >= 0 && loop >= r.loops) {
      loop = r.loops - 1;
      position = r.duration;
    }
    const std::uint64_t serial = r.serial;
    if (!StepChecked(index, loop, position, 0)) continue;
    // Reached after onComplete has run, so onKill comes last. With autoKill off the record stays
    // alive and completed, and later passes skip it.
    if (r.serial == serial && r.completed && r.autoKill) KillRecord(index, true);
  }
  _stepping = false;
  if (_dirty) Compact();
}

void TweenManager::Normalize(const Record& r, float time, int& loop, float& position) const {
  // Without a length there is nothing to divide by. Position 0 still counts as the end, since the
  // atEnd tests accept any position when the duration is zero.
  if (r.duration <= 0.0f) {
    loop = r.loops < 0 ? 0 : r.loops - 1;
    position = 0.0f;
    return;
  }
  time = std::max(time, 0.0f);
  // Frame times summed in floats fall just short of a loop's end (60 frames of 1/60 s make
  // 0.9999997 s): a time this close to a loop boundary is on it, as a routine's wait is.
  const float boundary = std::round(time / r.duration) * r.duration;
  // The tolerance is 1e-5 s for durations up to 1 s and grows with longer ones: 1e-4 s for a 10 s
  // loop.
  if (std::abs(time - boundary) <= kTimeEpsilon * std::max(1.0f, r.duration)) time = boundary;
  if (time < r.duration) {
    loop = 0;
    position = time;
  } else {
    // The limit is compared as a float before the cast, because converting a float too large for
    // int is undefined.
    const float whole = std::floor(time / r.duration);
    loop =
        whole > static_cast<float>(kMaxLoopsPerStep) ? kMaxLoopsPerStep : static_cast<int>(whole);
    position = std::fmod(time, r.duration);
  }
  // An exact boundary belongs to the next loop, except at the very end. With duration 1, time 1.0
  // gives loop 1 at 0.0 when loops is 2, but loop 0 at 1.0 when loops is 1.
  if (r.loops >= 0 && loop >= r.loops) {
    loop = r.loops - 1;
    position = r.duration;
  }
}

// Advance checks only the targets of top-level tweens, so children of a sequence get their check
// here.
bool TweenManager::StepTo(std::uint32_t index, int loop, float position, int cycles) {
  return TargetAlive(index) && StepChecked(index, loop, position, cycles);
}

bool TweenManager::StepChecked(std::uint32_t index, int loop, float position, int cycles) {
  Record& r = At(index);
  const std::uint64_t serial = r.serial;
  ++r.stepping;
  const bool ok = r.kind == Kind::Tweener ? GotoTweener(r, serial, loop, position, cycles)
                                          : GotoSequence(r, serial, loop, position, cycles);
  // Valid even if the tween has just been killed, since its slot is not reset before Compact.
  --r.stepping;
  if (!ok || r.serial != serial) return false;
  if (r.pendingComplete && r.stepping == 0) {
    // Asked for from one of its own callbacks: done now that the step has finished.
    const bool kill = r.pendingKill;
    // Cleared before completing, because CompleteRecord steps the tween again through this method,
    // which would find the flags still set.
    r.pendingComplete = r.pendingKill = false;
    CompleteRecord(index);
    // pendingKill ends the tween even where CompleteRecord would leave it alive, as with endless
    // loops or autoKill off.
    if (kill && r.serial == serial) KillRecord(index, true);
  }
  return r.serial == serial;
}

bool TweenManager::Invoke(Record& r, std::uint64_t serial, TweenCallback Record::*which) {
  // Swapped out while it runs, so the callback may replace itself or kill its tween safely.
  TweenCallback callback;
  callback.swap(r.*which);
  callback();
  const bool alive = r.serial == serial;
  // The callback goes back only if the slot is still empty; one that was set during the call is
  // kept.
  if (alive && !(r.*which)) (r.*which).swap(callback);
  return alive;
}

bool TweenManager::GotoTweener(Record& r, std::uint64_t serial, int loop, float position,
                               int cycles) {
  const bool atEnd =
      r.loops >= 0 && loop >= r.loops - 1 && (r.duration <= 0.0f || position >= r.duration);
  // Counts finished loops, so that onStepComplete fires once for each loop passed. Going from loop
  // 1 to the end of 4 loops gives 1 before and 4 after, hence three calls. Moving backwards gives
  // none.
  const int doneBefore = r.completed ? r.loops : r.loop;
  if (!r.started) {
    r.started = true;
    // The start value is read at the first step and not at creation, so a tween that waits its
    // turn starts from whatever value it finds then.
    if (r.plugin != nullptr) r.plugin->Startup(r.relative);
    if (r.onStart && !Invoke(r, serial, &Record::onStart)) return false;
  }
  r.loop = loop;
  r.loopPosition = position;
  if (r.plugin != nullptr) {
    // A tween without duration goes straight to its end value. On odd yoyo loops the share is
    // mirrored, 0.25 becoming 0.75, so a yoyo with an even number of loops ends at its start
    // value.
    float p = r.duration > 0.0f ? position / r.duration : 1.0f;
    if (r.loopType == LoopType::Yoyo && (loop & 1) != 0) p = 1.0f - p;
    const int c = cycles + (r.loopType == LoopType::Incremental ? loop : 0);
    r.plugin->Evaluate(p, r.ease, c);
  }
  if (r.hasUpdate && !Invoke(r, serial, &Record::onUpdate)) return false;
  const int doneAfter = atEnd ? r.loops : loop;
  for (int k = doneBefore; k < doneAfter && r.onStepComplete; ++k) {
    if (!Invoke(r, serial, &Record::onStepComplete)) return false;
  }
  if (!atEnd) {
    // Moving back from the end re-arms completion, so a child replayed by its sequence reports
    // onComplete again.
    r.completed = false;
  } else if (!r.completed) {
    r.completed = true;
    if (r.onComplete && !Invoke(r, serial, &Record::onComplete)) return false;
  }
  return true;
}

// Applies the sequence's own ease to its whole timeline. With duration 4 and a linear ease,
// position 1 maps to 1 s, or to 3 s on an odd yoyo loop. The clamp keeps eases that overshoot from
// leaving the timeline.
float TweenManager::TimelineAt(const Record& s, int loop, float position) const {
  if (s.duration <= 0.0f) return 0.0f;
  float p = position / s.duration;
  if (s.loopType == LoopType::Yoyo && (loop & 1) != 0) p = 1.0f - p;
  return std::clamp(EvaluateEase(s.ease, p), 0.0f, 1.0f) * s.duration;
}

bool TweenManager::GotoSequence(Record& s, std::uint64_t serial, int loop, float position,
                                int cycles) {
  if (!s.started) {
    s.started = true;
    // Sorted once, at the first step, since RunTimeline relies on the order. The sort is stable,
    // so entries with equal starts run in the order they were inserted.
    std::stable_sort(
        s.entries.begin(), s.entries.end(),
        [](const SequenceEntry& a, const SequenceEntry& b) { return a.start < b.start; });
    if (s.duration <= 0.0f && s.loops < 0) s.loops = 1;  // nothing to repeat
    if (s.onStart && !Invoke(s, serial, &Record::onStart)) return false;
  }
  const auto incremental = [&](int l) {
    return cycles + (s.loopType == LoopType::Incremental ? l : 0);
  };
  // Play out every loop passed on the way, so that each child and callback gets its turn.
  if (loop < s.loop) s.loop = loop;  // moved back by a parent playing backwards
  // A restarting sequence sent from loop 0 to loop 2 at 0.5 s plays loop 0 to its end, rewinds,
  // does the same for loop 1, and only then plays to 0.5 s below.
  while (s.loop < loop) {
    if (!RunTimeline(s, serial, TimelineAt(s, s.loop, s.duration), incremental(s.loop))) {
      return false;
    }
    ++s.loop;
    s.loopPosition = 0.0f;
    if (s.onStepComplete && !Invoke(s, serial, &Record::onStepComplete)) return false;
    if (s.loopType == LoopType::Restart) {
      // Rewind: every child that has run goes back to its start, last first.
      if (!RunTimeline(s, serial, 0.0f, incremental(s.loop))) return false;
      // Below zero and not 0, because callbacks fire only when their start lies after the old
      // position; one placed at 0 would otherwise stay silent in the next loop.
      s.timeline = -1.0f;
    } else if (s.loopType == LoopType::Incremental) {
      // No rewind here: the children keep their values and go on from them with a higher cycle
      // count. Resetting both times keeps the next run from being skipped as already there.
      s.timeline = -1.0f;
      for (SequenceEntry& e : s.entries) {
        if (e.index != kNoIndex) At(e.index).sequencedTime = -1.0f;
      }
    }
    // Yoyo: the next loop plays the timeline back from where it is.
  }
  const bool atEnd =
      s.loops >= 0 && loop >= s.loops - 1 && (s.duration <= 0.0f || position >= s.duration);
  if (!RunTimeline(s, serial, TimelineAt(s, loop, position), incremental(loop))) return false;
  s.loop = loop;
  s.loopPosition = position;
  if (s.hasUpdate && !Invoke(s, serial, &Record::onUpdate)) return false;
  if (!atEnd) {
    s.completed = false;
  } else if (!s.completed) {
    s.completed = true;
    // The loop above stops short of the last loop, so its onStepComplete is fired here.
    if (s.onStepComplete && !Invoke(s, serial, &Record::onStepComplete)) return false;
    if (s.onComplete && !Invoke(s, serial, &Record::onComplete)) return false;
  }
  return true;
}

bool TweenManager::RunTimeline(Record& s, std::uint64_t serial, float to, int cycles) {
  const float from = s.timeline;
  if (to == from) return true;
  // The entry list is frozen once the sequence has started, so references into it hold.
  const auto stepChild = [&](SequenceEntry& e, float until) {
    Record& c = At(e.index);
    if (c.serial != e.serial) return true;  // dropped on its own (its target went away)
    // A child that has not begun must not be stepped early, as that would fix its start value too
    // soon. One that has begun may still be moved back to its start.
    if (until < e.start && !c.started) return true;
    const float time = std::clamp(until - e.start, 0.0f, e.end - e.start);
    // Spares children that are already in place, so a finished one does not run onUpdate again
    // each frame.
    if (c.started && time == c.sequencedTime) return true;
    c.sequencedTime = time;
    int loop = 0;
    float position = 0.0f;
    Normalize(c, time, loop, position);
    // Each cycle of the parent carries an incremental child on by all its loops: with 3 loops,
    // parent cycle 2 gives an offset of 6. The result is ignored because losing a child does not
    // stop the sequence; only the sequence's own serial does.
    StepTo(e.index, loop, position,
           cycles * (c.loopType == LoopType::Incremental && c.loops > 0 ? c.loops : 1));
    return s.serial == serial;
  };
  const std::size_t count = s.entries.size();
  if (to > from) {
    // Forwards in stages, stopping at every start and end on the way, so that callbacks and
    // completions come in timeline order however long the frame.
    float at = from;
    while (at < to) {
      // Going from 0.9 to 1.2 with an entry starting at 1 takes two stages, to 1 and then to 1.2.
      // A callback fires when its start is after the old position and not after the new one, so
      // neighbouring stages never fire it twice.
      float next = to;
      for (const SequenceEntry& e : s.entries) {
        if (e.start > at && e.start < next) next = e.start;
        if (e.end > at && e.end < next) next = e.end;
      }
      for (std::size_t i = 0; i < count; ++i) {
        SequenceEntry& e = s.entries[i];
        if (e.index != kNoIndex) {
          if (!stepChild(e, next)) return false;
        } else if (e.start > at && e.start <= next && e.callback) {
          // Taken out while it runs, as in Invoke, and put back afterwards so that later loops can
          // fire it again.
          TweenCallback callback;
          callback.swap(e.callback);
          callback();
          if (s.serial != serial) return false;
          if (!e.callback) e.callback.swap(callback);
        }
      }
      at = next;
      s.timeline = at;
    }
  } else {
    // Backwards (rewinding or a yoyo loop): children only, last first; callbacks fire forwards.
    for (std::size_t i = count; i-- > 0;) {
      // Where several children drive the same value, the earliest writes last, so the value
      // returns to where the timeline began.
      SequenceEntry& e = s.entries[i];
      if (e.index != kNoIndex && !stepChild(e, to)) return false;
    }
  }
  s.timeline = to;
  return true;
}

// ---- Control ----

void TweenManager::CompleteRecord(std::uint32_t index) {
  Record& r = At(index);
  if (r.serial == 0 || r.parent != kNoIndex || r.loops < 0) return;
  if (r.stepping > 0) {
    r.pendingComplete = true;
    return;
  }
  const std::uint64_t serial = r.serial;
  if (!r.completed) {
    r.elapsedDelay = r.delay;
    r.touched = true;
    if (!StepTo(index, r.loops - 1, r.duration, 0)) return;
  }
  if (r.serial == serial && r.autoKill) KillRecord(index, true);
}

void TweenManager::KillRecord(std::uint32_t index, bool runOnKill) {
  Record& r = At(index);
  if (r.serial == 0) return;
  // Zeroed before any callback runs, so a second kill from inside onKill returns at once.
  r.serial = 0;  // every handle to it is dead from here on
  _pendingRelease.push_back(index);
  _dirty = true;
  for (const SequenceEntry& e : r.entries) {
    // The serials are compared because a child that died earlier may have had its slot reused by
    // an unrelated tween.
    if (e.index != kNoIndex && At(e.index).serial == e.serial) KillRecord(e.index, runOnKill);
  }
  if (runOnKill && r.onKill) {
    TweenCallback callback;
    callback.swap(r.onKill);
    callback();
  }
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  // The count is taken up front, so tweens created by callbacks during the kill survive. Access
  // goes by position because _active may reallocate meanwhile.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = _active[i];
    Record& r = At(index);
    if (r.serial == 0 || r.parent != kNoIndex) continue;
    Tween(_id, index, r.serial).Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillTarget(ObjectHandle target, bool complete) {
  // Slot 0 means no target and must not be used to select the tweens that have none.
  if (target.slot == 0) return 0;
  int killed = 0;
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = _active[i];
    Record& r = At(index);
    if (r.serial == 0 || r.parent != kNoIndex || !(r.target == target)) continue;
    Tween(_id, index, r.serial).Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (std::uint32_t index : _active) {
    // Dead and nested records stay in _active until the next Compact, so they are filtered out
    // here.
    const Record& r = At(index);
    if (r.serial != 0 && r.parent == kNoIndex) ++count;
  }
  return count;
}

void TweenManager::Insert(Record& s, std::uint32_t sequenceIndex, float time, const Tween& tween,
                          const char* how) {
  // Nesting a sequence also marks it touched, so it must be filled before it is inserted into
  // another: the outer entry's end is worked out only once, below.
  if (s.touched) {
    Log::Warn("Tween: {} ignored: the sequence has already started", how);
    return;
  }
  Record* t = Resolve(tween);
  if (t == nullptr) {
    Log::Warn("Tween: {} ignored: the tween is not active", how);
    return;
  }
  if (t == &s || t->parent != kNoIndex || t->touched) {
    Log::Warn("Tween: {} ignored: the tween already runs on its own or in a sequence", how);
    return;
  }
  if (t->loops < 0) {
    Log::Warn("Tween: a tween that loops for ever plays once inside a sequence");
    t->loops = 1;
  }
  // The child's delay becomes part of its place on the timeline. Time 2, delay 0.5, duration 1 and
  // 3 loops give an entry from 2.5 to 5.5, and the sequence grows to at least 5.5.
  const float at = std::max(time, 0.0f) + t->delay;
  const float length = t->duration * static_cast<float>(t->loops);
  t->delay = t->elapsedDelay = 0.0f;
  t->parent = sequenceIndex;
  // A finished child must remain for rewinds and further loops; KillRecord takes it along with its
  // sequence.
  t->autoKill = false;
  t->touched = true;
  t->playing = true;
  s.lastInsert = at;
  s.entries.push_back(SequenceEntry{at, at + length, tween._index, tween._serial, {}});
  s.duration = std::max(s.duration, at + length);
  // Makes the next Compact take the child off the active list.
  _dirty = true;
}

}  // namespace engine
