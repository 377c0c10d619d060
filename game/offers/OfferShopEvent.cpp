/*
 * Hands the visitor's popup request up to the ShopEventsOfferSpawner above it, if there is one.
 */
#include "game/offers/OfferShopEvent.h"

#include "engine/scene/GameObject.h"
#include "game/offers/ShopEventsOfferSpawner.h"

namespace game {

void OfferShopEvent::OpenPopUp() {
  if (ShopEventsOfferSpawner* spawner = gameObject().GetComponentInParent<ShopEventsOfferSpawner>())
    spawner->OpenPopUp();
}

}  // namespace game
