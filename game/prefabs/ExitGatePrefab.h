// The exit of a level: a gate of two solid posts with a glowing lintel and a floor mat. The
// root carries the trigger across the opening and the `OpenNextLevelGate` that ends the level
// when the avatar walks in. Stand it a little in front of a wall: the wall behind it stays
// closed.
//
// Fields: width (the opening, default 2.6), label (the sign, default "NEXT LEVEL").
#pragma once

#include <string>

#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabLibrary.h"

namespace game {

struct ExitGatePrefab {
  static constexpr const char* kName = "ExitGate";

  struct Config {
    float width = 2.6f;
    std::string label = "NEXT LEVEL";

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
