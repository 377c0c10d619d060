/*
 * Records a quit request from a signal in one atomic flag that the frame loops poll. Relaxed
 * ordering is enough, since no other data is passed along with the flag.
 */
#include "app/QuitSignal.h"

#include <atomic>
#include <csignal>

namespace app {

namespace {

std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set inside a signal handler");

extern "C" void OnQuitSignal(int) {
  g_requested.store(true, std::memory_order_relaxed);
}

}  // namespace

void QuitSignal::Install() {
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: the next signal of the kind takes its default action again.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignal::Requested() {
  return g_requested.load(std::memory_order_relaxed);
}

// Clears the flag alone: a signal that has already arrived has used up its handler, so Install
// must run again to catch the next one.
void QuitSignal::Reset() {
  g_requested.store(false, std::memory_order_relaxed);
}

}  // namespace app
