// A money box: the pile beside a model where its buyers throw their money, which the avatar
// collects piece by piece while it stands in the box's trigger ("MoneyBox"). The pieces are
// pooled money notes lying on the pile's slots, the newest on top; the avatar takes the
// newest first.
//
// The pile lives in memory only: nothing of it is saved, and a box starts with just the
// configured pieces whenever its level loads. Money counts once the avatar has collected it.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/content/FieldFlags.h"

namespace engine {
class GameObject;
}

namespace game {

struct MoneyBoxDef {
  // The pile's slots: 100 layers of 2 x 4.
  static constexpr int kSlotCount = 800;
  // Money pieces lying on the pile when the level opens, 10 each.
  int pieces = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("pieces", self.pieces);
  }
};

class MoneyBox : public engine::Component, public MoneyBoxDef {
 public:
  // The worth of each piece of the debugging fill and of the configured pieces.
  static constexpr int kPieceValue = 10;

  struct MoneyStruct {
    // A note of the Money pool, or none.
    engine::ObjectRef<engine::GameObject> money;
    int value = 0;
  };

  // Slot i of the standard pile in the box's frame: layer i / 8, column (i % 8) / 4, row i % 4;
  // a layer is a 2 x 4 block, and the pile rises 0.2 a layer.
  static glm::vec3 SlotPoint(int index);

  // The pile's slots in the box's frame, in filling order (SetMoneyPoints' layout when the
  // box is created with none).
  std::vector<glm::vec3> moneyPoint;
  // The pieces on the pile, oldest first.
  std::vector<MoneyStruct> moneyList;

  void Configure(const MoneyBoxDef& def) { static_cast<MoneyBoxDef&>(*this) = def; }

  // Lays out the standard pile: kSlotCount slots by SlotPoint.
  void SetMoneyPoints();
  // Puts a piece on the pile (the caller places it at GetPoint() afterwards).
  void AddNewMoney(engine::GameObject* money, int value);
  // The slot of the newest piece (slot n − 1 for n pieces; slot 0 on an empty pile). A pile
  // beyond its slots keeps stacking on the top slot.
  glm::vec3 GetPoint() const;
  // Takes the newest piece off the pile; {none, 0} when the pile is empty.
  MoneyStruct RemoveMoney();
  // A debugging fill: 500 pooled pieces of 10 onto the pile.
  void AddNewMoney500();

  int PieceCount() const { return static_cast<int>(moneyList.size()); }
  // The worth of every piece on the pile.
  int MoneyOnPile() const;

  void Awake() override;
  // Lays the configured pieces on the pile (the pool is there once the level runs).
  void Start() override;

 private:
  // Spawns a pooled piece of `value` under the box and lays it on its slot.
  void AddPooledPiece(int value);
};

}  // namespace game
