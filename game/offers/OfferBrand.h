// The brand visitor (the BrandOfferSpawner's first child).
#pragma once

#include "game/offers/OfferVisitor.h"

namespace game {

class OfferBrand : public OfferVisitor {
 protected:
  void OpenPopUp() override;
};

}  // namespace game
