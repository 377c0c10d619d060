// The debug run's "open every pad" key: what each unlock pad of the current level would open
// stands on the floor at once, so the production road can be played without buying it first.
// Nothing is saved as bought: the next run finds the pads closed again.
#pragma once

namespace game {

struct DebugOpenPads {
  // Shows what every closed pad holds, hides the pad and switches its trigger off, and
  // announces opened machines and models as an unlock would. Returns how many pads opened.
  static int OpenAll();
};

}  // namespace game
