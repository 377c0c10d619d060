// A cloth box: a last-in first-out stack of clothes (a machine's output, a model's input,
// the boss's mission boxes). Its behaviour comes with the production line; for now it holds
// what a level configures on it.
#pragma once

#include "engine/scene/Component.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"

namespace game {

struct ClothBoxDef {
  // The name of the box's owner; not used by the box.
  Enums::ObjectName objectName = Enums::ObjectName::Model1;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("objectName", self.objectName, FieldNoun{"ObjectName"});
  }
};

class ClothBox : public engine::Component, public ClothBoxDef {
 public:
  void Configure(const ClothBoxDef& def) { static_cast<ClothBoxDef&>(*this) = def; }
};

}  // namespace game
