// An unlock place: a pad in front of something not bought yet, paid with money or a
// rewarded video; child 0 of its object is what it opens. Its behaviour comes with the
// unlocking Part; for now it holds what a level configures on it.
#pragma once

#include "engine/scene/Component.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"

namespace game {

struct UnlockPlaceDef {
  // What the pad opens.
  Enums::UnlockType unlockType = Enums::UnlockType::Model;
  // The name the unlocked object gets and the key of the pad's saved progress.
  Enums::ObjectName objectName = Enums::ObjectName::Model1;
  // Paid by watching a rewarded video instead of money.
  bool isRewarded = false;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("unlockType", self.unlockType, kRequired, FieldNoun{"UnlockType"});
    visit("objectName", self.objectName, kRequired, FieldNoun{"ObjectName"});
    visit("isRewarded", self.isRewarded);
  }
};

class UnlockPlace : public engine::Component, public UnlockPlaceDef {
 public:
  void Configure(const UnlockPlaceDef& def) { static_cast<UnlockPlaceDef&>(*this) = def; }
};

}  // namespace game
