/*
 * Hands the visitor's popup request up to the BrandOfferSpawner above it, if there is one.
 */
#include "game/offers/OfferBrand.h"

#include "engine/scene/GameObject.h"
#include "game/offers/BrandOfferSpawner.h"

namespace game {

void OfferBrand::OpenPopUp() {
  if (BrandOfferSpawner* spawner = gameObject().GetComponentInParent<BrandOfferSpawner>())
    spawner->OpenPopUp();
}

}  // namespace game
