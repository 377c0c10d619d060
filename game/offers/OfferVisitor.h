// A visitor bringing an offer: it walks after the avatar and, once it has caught up (x and z
// each within 2.1), goes back to its spawner, out of sight, and has the spawner open the
// offer's popup. While another popup is open it stands for 5 s of real time and then follows
// again, as often as needed. The sale's visitor and the brand's behave alike.
#pragma once

#include "game/player/AvatarCaller.h"

namespace game {

class OfferVisitor : public AvatarCaller {
 public:
  void OnEnable() override;

 protected:
  // The spawner's popup.
  virtual void OpenPopUp() = 0;

 private:
  void CaughtUp() override;
};

}  // namespace game
