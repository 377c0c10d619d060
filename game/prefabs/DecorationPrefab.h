// A shape for the look of the floor: plants, lamps, rugs, signs, stacks of fabric. Drawn only,
// unless it is solid (then a static collider of its footprint, which the navmesh is baked
// around).
//
// Fields: shape (box, cylinder, sphere, capsule, cone or plane; default box), size ([x, y, z]
// in metres, default [1, 1, 1]), color, emission (0 …), elevation (its base above the floor,
// default 0), solid (default false), castShadows (default true), text (a label over it),
// levelMaterial (default false: takes the material of the level's scene, MaterialChange).
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/render/PrimitiveMesh.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabLibrary.h"

namespace game {

struct DecorationPrefab {
  static constexpr const char* kName = "Decoration";

  struct Config {
    engine::PrimitiveShape shape = engine::PrimitiveShape::Box;
    glm::vec3 size{1.0f};
    glm::vec4 color{0.7f, 0.7f, 0.7f, 1.0f};
    float emission = 0.0f;
    float elevation = 0.0f;
    bool solid = false;
    bool castShadows = true;
    std::string text;
    bool levelMaterial = false;

    // The shape is read by its name, apart.
    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("size", self.size);
      visit("color", self.color);
      visit("emission", self.emission);
      visit("elevation", self.elevation);
      visit("solid", self.solid);
      visit("castShadows", self.castShadows);
      visit("text", self.text);
      visit("levelMaterial", self.levelMaterial);
    }
  };

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
