// An area a carried rope may not enter: a trigger tagged "RopeBoundary" (the roller takes its
// rope back when the avatar walks in with it), drawn as a faint red band.
//
// Fields: size ([w, d], required), visible (draw the band, default true).
#pragma once

#include <glm/vec2.hpp>

#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabLibrary.h"

namespace game {

struct RopeBoundaryPrefab {
  static constexpr const char* kName = "RopeBoundary";

  struct Config {
    glm::vec2 size{1.0f};
    bool visible = true;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("size", self.size, kRequired);
      visit("visible", self.visible);
    }
  };

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
