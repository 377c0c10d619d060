// The boss's office: a rug with low partitions (solid) that leave a doorway on the office's
// left side (local -x), a desk (solid) with the boss's spot in front of it (OfficePoint), and
// one mission box per cloth mission along the front, each a `BossClothBox` tagged "BossBox" with
// its progress text ("0/10", the target from the balance table of the level) and a ground mark in
// the wanted colour. Place it in a corner of the floor, turned with yaw so its doorway faces the
// floor.
//
// Fields: size ([w, d], default [6, 5]), missions (required, at least one: {clothType =
// Tshirt, wantedColors = [] (RopeColorType names in ascending order)}).
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "game/boss/BossClothBox.h"
#include "game/core/Enums.h"
#include "game/prefabs/PrefabLibrary.h"

namespace game {

struct BossOfficePrefab {
  static constexpr const char* kName = "BossOffice";

  // Each mission is the definition of its box.
  using Mission = BossClothBoxDef;
  struct Config {
    glm::vec2 size{6.0f, 5.0f};
    std::vector<Mission> missions;  // read apart: each needs its order check

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("size", self.size);
    }
  };

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
