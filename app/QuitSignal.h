// Ctrl-C (SIGINT) and SIGTERM ask the game to quit like the window's close button: the
// frame loops look at Requested() once per frame and end normally, between two frames, so
// the record of the last whole frame is what they store before quitting. The handler only sets a
// flag (async-signal-safe) and gives the signal back its default action, so a second Ctrl-C still
// ends a process that does not quit.
#pragma once

namespace app {

class QuitSignal {
 public:
  // Installs the handlers for SIGINT and SIGTERM.
  static void Install();
  static bool Requested();
  // Forgets an earlier request (for tests).
  static void Reset();
};

}  // namespace app
