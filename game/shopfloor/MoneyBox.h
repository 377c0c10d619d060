// A money box: the pile beside a model where its buyers throw their money, which the avatar
// collects. Its behaviour comes with the shop floor; for now it holds what a level
// configures on it.
#pragma once

#include "engine/scene/Component.h"
#include "game/content/FieldFlags.h"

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
  void Configure(const MoneyBoxDef& def) { static_cast<MoneyBoxDef&>(*this) = def; }
};

}  // namespace game
