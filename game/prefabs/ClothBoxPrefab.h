// A cloth box: an open crate the finished clothes stack in. A machine's output box is tagged
// "ClothBox"; a model's input box is built the same way and tagged "ModelBox", and the boss's
// mission boxes "BossBox". The avatar walks into the box's trigger to take or give clothes,
// so the crate is not solid. The root carries the `ClothBox` (a boss box builds its own).
//
// A machine's box also carries a hidden "FULL" sign, shown while the box holds more than its
// machine sews into.
//
// Fields: objectName (the owner's name, optional), increaseV (the stacking offset, [x, y, z],
// default [0, 0.06, 0]), isClothBox, size ([w, d], default [1.3, 1.0]).
#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "game/core/Enums.h"
#include "game/prefabs/PrefabLibrary.h"
#include "game/production/ClothBox.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class FieldReader;

struct ClothBoxPrefab {
  static constexpr const char* kName = "ClothBox";

  struct Config {
    ClothBoxDef box;
    glm::vec2 size{1.3f, 1.0f};

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("size", self.size);
    }
  };

  static Config Read(FieldReader& fields);
  // `tag` is the trigger's: "ClothBox" or "ModelBox".
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent, const char* tag = "ClothBox");
  // The crate and its trigger without the box component (a boss box adds its own).
  static engine::GameObject* BuildCrate(const Config& config, const Placed& placed,
                                        engine::Transform* parent, const char* tag);
};

}  // namespace game
