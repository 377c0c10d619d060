// A model's customer line: a row of standing slots in front of it, the first of which is
// the buying spot. Its behaviour comes with the shop floor; for now it holds what a level
// configures on it.
#pragma once

#include "engine/scene/Component.h"
#include "game/content/FieldFlags.h"

namespace game {

struct CustomerLineDef {
  static constexpr int kMaxSlots = 12;
  // How many slots the line has (1 … kMaxSlots) and metres between two of them.
  int lineSlots = 4;
  float lineSpacing = 1.0f;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("lineSlots", self.lineSlots);
    visit("lineSpacing", self.lineSpacing);
  }
};

class CustomerLine : public engine::Component, public CustomerLineDef {
 public:
  // The rushed line of the model offer: set while the offer runs.
  bool MarauderCustomer = false;

  void Configure(const CustomerLineDef& def) { static_cast<CustomerLineDef&>(*this) = def; }
};

}  // namespace game
