/*
 * Wires a customer's parts together in Awake, so that each part can reach its siblings through
 * this hub instead of searching the object itself.
 */
#include "game/shopfloor/Customer.h"

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/shopfloor/CustomerCloth.h"
#include "game/shopfloor/CustomerMoney.h"
#include "game/shopfloor/CustomerNavmesh.h"

namespace game {

void Customer::Awake() {
  _navmesh = gameObject().GetComponent<CustomerNavmesh>();
  _money = gameObject().GetComponent<CustomerMoney>();
  _cloth = gameObject().GetComponent<CustomerCloth>();
  _animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  // A part missing from the object is skipped, and its getter then gives null.
  if (CustomerNavmesh* n = _navmesh.Get()) n->customer = this;
  if (CustomerMoney* m = _money.Get()) m->customer = this;
  if (CustomerCloth* c = _cloth.Get()) c->customer = this;
}

}  // namespace game
