#include "game/offers/OfferVisitor.h"

#include <glm/vec3.hpp>

#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

namespace game {

void OfferVisitor::OnEnable() {
  // Each visit starts walking afresh from the spawner.
  SetReached(false);
  SetMove(true);
  if (engine::NavMeshAgent* agent = Agent()) agent->SetStopped(false);
}

void OfferVisitor::CaughtUp() {
  gameObject().SetActive(false);
  transform().SetLocalPosition(glm::vec3(0.0f));
  OpenPopUp();
}

}  // namespace game
