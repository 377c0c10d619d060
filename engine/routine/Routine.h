// Timed routines as C++20 coroutines: a function returning Routine may co_await
//   WaitForSeconds(s)          game time (slowed/sped by the time scale)
//   WaitForSecondsRealtime(s)  real time (ignores the time scale)
//   NextFrame()                the next frame's routine pass
//   WaitUntil(pred) / WaitWhile(pred)
//   WaitForRoutine(handle)     until another routine has finished
// A wait never ends in the frame it began. Start routines through
// Component::StartRoutine; they stop with their object (deactivated or destroyed).
//
// Write routines as member functions or free functions taking arguments by value: a
// lambda's captures die with the lambda object, not with the coroutine.
// A WaitUntil/WaitWhile whose predicate captures something with a destructor (a shared_ptr)
// goes in a named local first (`auto done = WaitUntil(...); co_await done;`): GCC 12 releases
// such captures of a temporary inside the co_await expression one time too many.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return slot != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

struct WaitCondition {
  enum class Kind : std::uint8_t { None, NextFrame, GameTime, RealTime, Predicate, Routine };
  Kind kind = Kind::None;
  double until = 0.0;
  std::function<bool()> predicate;  // true = may resume
  RoutineHandle routine;
};

class Routine {
 public:
  struct promise_type {
    WaitCondition wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_h) _h.destroy();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_h) _h.destroy();
  }

  Handle Release() { return std::exchange(_h, {}); }

 private:
  Handle _h;
};

namespace detail {
// Reads the current world's clocks (defined in RoutineScheduler.cpp to keep this light).
double NowGameTime();
double NowRealTime();

struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(condition); }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {{WaitCondition::Kind::GameTime, detail::NowGameTime() + seconds, {}, {}}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {{WaitCondition::Kind::RealTime, detail::NowRealTime() + seconds, {}, {}}};
}
inline detail::WaitAwaiter NextFrame() {
  return {{WaitCondition::Kind::NextFrame, 0.0, {}, {}}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {{WaitCondition::Kind::Predicate, 0.0, std::move(predicate), {}}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return WaitUntil([p = std::move(predicate)] { return !p(); });
}
inline detail::WaitAwaiter WaitForRoutine(RoutineHandle handle) {
  return {{WaitCondition::Kind::Routine, 0.0, {}, handle}};
}

}  // namespace engine
