/*
 * Builds a timeline by adding entries to a record that the tween manager owns; the handle carries
 * only the numbers needed to find it. Each building call looks up the manager, asks Buildable for
 * the record, and then either passes a tween to the manager's Insert or pushes a callback entry
 * itself. The record's duration marks where the next append goes, and lastInsert marks where the
 * next Join goes. Building has to finish before the sequence first runs, because later calls are
 * logged and ignored.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using tween_detail::kNoIndex;
using tween_detail::Record;
using tween_detail::SequenceEntry;

Sequence Sequence::Create() {
  TweenManager* m = TweenManager::Current();
  if (m == nullptr) {
    Log::Error("Tween: no tween manager is running; the sequence was not created");
    return {};
  }
  return m->CreateSequence();
}

namespace {

// The sequence's record while it can still be built, or null (logged) when it cannot.
Record* Buildable(const Sequence& s, TweenManager* m, const char* how) {
  Record* r = m == nullptr ? nullptr : m->Resolve(s);
  if (r == nullptr) return nullptr;
  if (r->touched) {
    Log::Warn("Tween: {} ignored: the sequence has already started", how);
    return nullptr;
  }
  return r;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  TweenManager* m = TweenManager::Find(_manager);
  if (Record* r = Buildable(*this, m, "Append"))
    m->Insert(*r, _index, r->duration, tween, "Append");
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenManager* m = TweenManager::Find(_manager);
  // With a 2 s tween appended at 0, duration is 2 while lastInsert marks 0, so a joined tween runs
  // beside it, not after it.
  if (Record* r = Buildable(*this, m, "Join")) m->Insert(*r, _index, r->lastInsert, tween, "Join");
  return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
  TweenManager* m = TweenManager::Find(_manager);
  if (Record* r = Buildable(*this, m, "Insert")) m->Insert(*r, _index, time, tween, "Insert");
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenManager* m = TweenManager::Find(_manager);
  if (Record* r = Buildable(*this, m, "AppendInterval")) {
    // Saved before duration grows, so a Join after the gap lands where the gap begins: from 2 s, a
    // 1 s interval gives lastInsert 2 and duration 3.
    r->lastInsert = r->duration;
    r->duration += std::max(seconds, 0.0f);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  TweenManager* m = TweenManager::Find(_manager);
  if (Record* r = Buildable(*this, m, "AppendCallback")) {
    r->lastInsert = r->duration;
    r->entries.push_back(SequenceEntry{r->duration, r->duration, kNoIndex, 0, std::move(callback)});
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
  TweenManager* m = TweenManager::Find(_manager);
  if (Record* r = Buildable(*this, m, "InsertCallback")) {
    const float at = std::max(time, 0.0f);
    r->lastInsert = at;
    r->entries.push_back(SequenceEntry{at, at, kNoIndex, 0, std::move(callback)});
    // A callback past the end stretches the timeline to reach it; an earlier one leaves the length
    // alone.
    r->duration = std::max(r->duration, at);
  }
  return *this;
}

}  // namespace engine
