// The clothes a customer can show: one hidden piece on its body per cloth type it can wear.
// A bought cloth is worn visibly — the piece of its type takes the garment's own look (its
// colours, yarn and stitched pattern) — and the garment itself goes back to its pool. Taken
// from the pool, a customer arrives wearing none of the shop's clothes.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/shopfloor/Model.h"

namespace game {

class ClothController;
class Customer;

class CustomerCloth : public engine::Component {
 public:
  using ClothStruct = Model::ClothStruct;

  // One piece per cloth type the customer can wear.
  std::vector<ClothStruct> clothList;
  engine::ObjectRef<Customer> customer;

  // Puts on a bought cloth (the first piece of its type) and gives the cloth back to its pool.
  void WearCloth(ClothController* cloth);
  // The cloth last bought: gone back to its pool, so only good for asking whether it is.
  const engine::ObjectRef<ClothController>& ActiveCloth() const { return _activeCloth; }
  // The piece being worn, or null.
  engine::GameObject* WornPiece() const;

  // Hides every piece.
  void OnEnable() override;

 private:
  engine::ObjectRef<ClothController> _activeCloth;
};

}  // namespace game
