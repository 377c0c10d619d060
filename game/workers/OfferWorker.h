// The job seeker: it comes in at the workers' entrance, follows the avatar and, once it has
// caught up (x and z each within 2.1), opens the hiring popup. While another popup is open it
// waits 5 s of real time and then follows again. Hired, it becomes the next worker where it
// stands; declined, it goes (PlayerUpgradesWorker).
#pragma once

#include "game/player/AvatarCaller.h"

namespace game {

class OfferWorker : public AvatarCaller {
 public:
  // Reports "worker_offered", stops the avatar and opens the hiring popup for `offerWorker`,
  // its entry initialised with the player's worker upgrades.
  void OpenPopUp(OfferWorker* offerWorker);

 private:
  void CaughtUp() override;
};

}  // namespace game
