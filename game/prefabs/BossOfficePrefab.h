// The boss's office: a rug with low partitions (solid) that leave a doorway on the office's
// left side (local -x), a desk (solid) with the boss's spot in front of it (OfficePoint), the
// boss standing there, and one mission box per cloth mission along the front, each a
// `BossClothBox` tagged "BossBox" with its progress text ("0 / 10", the target from the balance
// table of the level) and a ground mark in the wanted colour. When every mission of the level
// is complete, the placements named in `openOnComplete` appear and those in `closeOnComplete`
// go (they are wired once the whole level stands: WireCompletion). Place it in a corner of the
// floor, turned with yaw so its doorway faces the floor.
//
// Fields: size ([w, d], default [6, 5]); boss (default true: the office has its boss;
// false: furniture, the missions optional); bossStartState (BossNavmesh::Statue name,
// default Idle); missions (required with a boss, at most HudPrefab::kMissionWidgets:
// {clothType = Tshirt, wantedColors = [] (RopeColorType names in ascending order),
// id = its index (0, 1, 2 … without gaps)}); openOnComplete, closeOnComplete (placement
// names of the level, default none).
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/boss/BossClothBox.h"
#include "game/boss/BossNavmesh.h"
#include "game/core/Enums.h"
#include "game/prefabs/PrefabLibrary.h"

namespace game {

struct BossOfficePrefab {
  static constexpr const char* kName = "BossOffice";

  // Each mission is the definition of its box.
  using Mission = BossClothBoxDef;
  struct Config {
    glm::vec2 size{6.0f, 5.0f};
    bool boss = true;
    BossNavmesh::Statue bossStartState = BossNavmesh::Statue::Idle;
    std::vector<Mission> missions;  // read apart: each needs its order check
    std::vector<std::string> openOnComplete;
    std::vector<std::string> closeOnComplete;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("size", self.size);
      visit("boss", self.boss);
      visit("bossStartState", self.bossStartState, FieldNoun{"Statue"});
      visit("openOnComplete", self.openOnComplete);
      visit("closeOnComplete", self.closeOnComplete);
    }
  };

  // `level` (when given) is the level the office stands in: the names it opens and closes
  // must be its placements.
  static Config Read(FieldReader& fields, const LevelDefinition* level = nullptr);
  static engine::Prefab Reader(const PrefabContext& context, FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
  // Once every placement of `level` stands under `objects`: gives each office's boxes the
  // objects they open and close, and hides what they open until then.
  static void WireCompletion(const LevelDefinition& level, engine::Transform* objects);
};

}  // namespace game
