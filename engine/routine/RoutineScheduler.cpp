#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
double NowGameTime() {
  return Time::GameTimeAsDouble();
}
double NowRealTime() {
  return Time::UnscaledTimeAsDouble();
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() noexcept {
  // A failing routine ends; the game goes on (failures never stop play).
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error("Routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
}

// A wait may end this close before its deadline: frame times are floats summed into
// doubles, and 6 frames of 1/60 s must satisfy a 0.1 s wait.
static constexpr double kTimeEpsilon = 1e-6;

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back(Entry{});
  }
  Entry& e = _entries[slot];
  e.h = h;
  e.owner = owner;
  e.used = true;
  e.running = false;
  e.stopRequested = false;
  ++_count;
  if (owner) owner->_routines.push_back(slot);
  const RoutineHandle handle{slot, e.generation};
  Resume(slot);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.slot >= _entries.size()) return false;
  const Entry& e = _entries[handle.slot];
  return e.used && e.generation == handle.generation && !e.stopRequested;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Entry& e = _entries[handle.slot];
  if (e.running) {
    e.stopRequested = true;  // freed when it next suspends
  } else {
    Release(handle.slot);
  }
}

void RoutineScheduler::StopAllOf(Component& owner) {
  const auto slots = owner._routines;  // Release edits the list
  for (std::uint32_t slot : slots) Stop({slot, _entries[slot].generation});
}

void RoutineScheduler::StopAll() {
  for (std::uint32_t slot = 1; slot < _entries.size(); ++slot)
    if (_entries[slot].used) Stop({slot, _entries[slot].generation});
}

bool RoutineScheduler::Ready(const Entry& e, std::int64_t frame, double gameTime,
                             double realTime) const {
  if (e.suspendedFrame >= frame) return false;
  const WaitCondition& w = e.h.promise().wait;
  switch (w.kind) {
    case WaitCondition::Kind::None:
    case WaitCondition::Kind::NextFrame:
      return true;
    case WaitCondition::Kind::GameTime:
      return gameTime + kTimeEpsilon >= w.until;
    case WaitCondition::Kind::RealTime:
      return realTime + kTimeEpsilon >= w.until;
    case WaitCondition::Kind::Predicate:
      return !w.predicate || w.predicate();
    case WaitCondition::Kind::Routine:
      return !IsRunning(w.routine);
  }
  return true;
}

void RoutineScheduler::Resume(std::uint32_t slot) {
  {
    Entry& e = _entries[slot];
    e.running = true;
    e.h.promise().wait = {};
    e.h.resume();  // may start routines: _entries may grow, so re-take the reference
  }
  Entry& e = _entries[slot];
  e.running = false;
  e.suspendedFrame = Time::FrameCount();
  if (e.stopRequested || e.h.done()) Release(slot);
}

void RoutineScheduler::Release(std::uint32_t slot) {
  Entry& e = _entries[slot];
  if (!e.used) return;
  Routine::Handle h = e.h;
  if (e.owner) {
    auto& list = e.owner->_routines;
    list.erase(std::remove(list.begin(), list.end(), slot), list.end());
  }
  const std::uint32_t nextGeneration = e.generation + 1;
  e = Entry{};
  e.generation = nextGeneration;
  _free.push_back(slot);
  --_count;
  h.destroy();  // after the slot is clean: destroying a frame runs its locals' destructors
}

void RoutineScheduler::Step(std::int64_t frame, double gameTime, double realTime) {
  const std::size_t n = _entries.size();  // routines started during the pass wait a frame
  for (std::uint32_t slot = 1; slot < n; ++slot) {
    const Entry& e = _entries[slot];
    if (!e.used || e.running || e.stopRequested) continue;
    if (Ready(e, frame, gameTime, realTime)) Resume(slot);
  }
}

}  // namespace engine
