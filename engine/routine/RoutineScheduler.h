// Owns and resumes every running routine of a world. Stepped once per frame after the
// components' Update. Routines are kept in stable slots (handle = slot + generation) and
// resumed in slot order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; `owner` may be null (a free routine
  // that lives until it ends or is stopped).
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(Component& owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const { return _count; }

  // Resumes every routine whose wait is over.
  void Step(std::int64_t frame, double gameTime, double realTime);

 private:
  struct Entry {
    Routine::Handle h;
    Component* owner = nullptr;
    std::uint32_t generation = 1;
    std::int64_t suspendedFrame = 0;
    bool used = false;
    bool running = false;
    bool stopRequested = false;
  };

  bool Ready(const Entry& e, std::int64_t frame, double gameTime, double realTime) const;
  void Resume(std::uint32_t slot);
  void Release(std::uint32_t slot);

  std::vector<Entry> _entries{Entry{}};  // slot 0 reserved for "none"
  std::vector<std::uint32_t> _free;
  std::size_t _count = 0;
};

}  // namespace engine
