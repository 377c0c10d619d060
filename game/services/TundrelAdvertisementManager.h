// STAND-IN for the attribution reporting beside the advertising manager: the level flow
// sends the milestone of each level start here. Until the attribution service and its
// milestone tokens join the services, a milestone is only logged.
#pragma once

namespace game {

class TundrelAdvertisementManager {
 public:
  static void SendMilestoneLevelEvent(int levelCounter);
};

}  // namespace game
