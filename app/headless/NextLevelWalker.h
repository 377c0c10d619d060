// Plays level changes headless: whenever a level is ready (its avatar free to move, no level
// transition on screen) and walks are still due, it puts the avatar onto the level's exit
// gate, so that the gate's trigger fires on the next physics step exactly as it does when
// the avatar walks in. One walk per level.
#pragma once

#include "engine/scene/ObjectRef.h"
#include "game/flow/OpenNextLevelGate.h"

namespace app {

class NextLevelWalker {
 public:
  explicit NextLevelWalker(int times) : _times(times) {}

  // Call once a frame, before the frame runs.
  void Update();
  int Walked() const { return _walked; }
  int Due() const { return _times; }

 private:
  int _times;
  int _walked = 0;
  engine::ObjectRef<game::OpenNextLevelGate> _lastGate;
};

}  // namespace app
