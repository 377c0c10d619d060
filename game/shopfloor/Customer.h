// A customer: one pooled object (pool type Customer) with its parts — CustomerNavmesh (walking
// and the state machine), CustomerCloth (what it can wear) and CustomerMoney (paying) — and an
// animator whose "Move" drives its walk. The customer manager takes it from the pool at the
// shop's entrance and hands it to a model's line; it walks up the line, buys, wears what it
// bought, throws the price onto the model's pile, walks out and goes back to the pool.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Animator;
}

namespace game {

class CustomerCloth;
class CustomerMoney;
class CustomerNavmesh;

class Customer : public engine::Component {
 public:
  CustomerNavmesh* Navmesh() const { return _navmesh.Get(); }
  CustomerMoney* Money() const { return _money.Get(); }
  CustomerCloth* Cloth() const { return _cloth.Get(); }
  engine::Animator* Animator() const { return _animator.Get(); }

  // Finds the parts on its object (the animator on it or a child) and hands each a
  // back-reference to this hub.
  void Awake() override;

 private:
  engine::ObjectRef<CustomerNavmesh> _navmesh;
  engine::ObjectRef<CustomerMoney> _money;
  engine::ObjectRef<CustomerCloth> _cloth;
  engine::ObjectRef<engine::Animator> _animator;
};

}  // namespace game
