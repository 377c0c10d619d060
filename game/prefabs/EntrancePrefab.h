// The shop's entrance, where customers appear and leave: a doorway drawn on the wall it
// stands against (the wall stays closed, so nobody walks off the floor), a doormat and the
// EscapePoint marker in front of it. Local +z faces into the shop.
//
// Fields: width (default 2.4), label (the sign, default "SHOP").
#pragma once

#include <string>

#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabLibrary.h"

namespace game {

struct EntrancePrefab {
  static constexpr const char* kName = "Entrance";

  struct Config {
    float width = 2.4f;
    std::string label = "SHOP";

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("width", self.width);
      visit("label", self.label);
    }
  };

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
