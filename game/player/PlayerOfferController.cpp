#include "game/player/PlayerOfferController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/OfferShowable.h"

namespace game {

void PlayerOfferController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Sewing")) return;
  // The machine's component sits on the trigger's object or one of its parents.
  if (auto* machine = other.gameObject().GetComponentInParent<OfferShowable>())
    machine->CanShowOffer();
}

}  // namespace game
