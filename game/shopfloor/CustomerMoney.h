// A customer's paying: it buys the model's worn cloth, puts it on and throws the price onto
// the model's money pile in pieces of 10 (the rest in a last piece: 25 is 10, 10 and 5), one
// piece every `throwTime` seconds of game time, each flying `flyTime` to its slot on the pile.
// After the last pause it walks out. In the model offer's rushed mode there is no pause: the
// pieces go in consecutive frames.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Transform;
}

namespace game {

class Customer;
class Model;
class MoneyBox;

class CustomerMoney : public engine::Component {
 public:
  // The worth of a full piece.
  static constexpr int kPieceValue = 10;

  // Where pieces appear (the customer's hand).
  engine::ObjectRef<engine::Transform> moneyThrowPoint;
  // Pause after each piece (game time), and a piece's flight to the pile.
  float throwTime = 0.15f;
  float flyTime = 0.35f;
  engine::ObjectRef<Customer> customer;

  // Buys from `model` and pays; nothing happens when the model has nothing to sell.
  void SpendMoney(Model* model);
  // The pause of the rushed mode (none) or the normal one.
  void SetThrowTime(bool isMarauder);

  // How many pieces a price is thrown in, and the worth of each, in order.
  static int PieceCount(int value);
  static int PieceWorth(int remaining, int value);

  int ClothLevel() const { return _clothLevel; }

  // Remember the configured pause as the normal one.
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Throw();

  int _clothLevel = 0;
  engine::ObjectRef<MoneyBox> _moneyBox;
  float _firstThrowTime = 0.0f;
};

}  // namespace game
