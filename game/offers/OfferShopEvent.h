// The seasonal sale's visitor (the ShopEventsOfferSpawner's first child).
#pragma once

#include "game/offers/OfferVisitor.h"

namespace game {

class OfferShopEvent : public OfferVisitor {
 protected:
  void OpenPopUp() override;
};

}  // namespace game
