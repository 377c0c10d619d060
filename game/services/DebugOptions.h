// STAND-IN for the debug options container: the boot starts it when the balance switches
// the debug panel on. Until the options and the panel service exist, starting it is only
// logged.
#pragma once

namespace game {

class DebugOptions {
 public:
  // Creates the options and hands them to the debug options panel.
  static void OnStartup();
};

}  // namespace game
