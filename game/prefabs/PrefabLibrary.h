// The prefabs a level file may place, by name. A reader takes one placement's configured
// fields and hands back the builder of its object tree; reading every placement of a level
// before building any of them is what lets a bad level fail, naming the file, the field and
// why, with nothing half built.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "game/content/LevelDefinition.h"

namespace game {

class FieldErrors;
class FieldReader;
class PrefabLibrary;

// Where and as what a prefab is built.
struct Placed {
  std::string name;
  glm::vec2 position{0.0f};  // floor (x, z), world
  float yaw = 0.0f;          // degrees
  int upgradesLevel = 1;     // the level of the balance tables (prices shown on pads)
  // Position and yaw are in the parent's frame (a part of a bigger prefab).
  bool local = false;

  static Placed Of(const LevelDefinition::Placement& placement, int upgradesLevel) {
    return {placement.name, placement.position, placement.yaw, upgradesLevel, false};
  }
  // A child prefab at `offset` (x, z) from its parent, turned by `yaw`.
  Placed Child(std::string childName, glm::vec2 offset, float childYaw = 0.0f) const {
    return {std::move(childName), offset, childYaw, upgradesLevel, true};
  }
};

struct PrefabContext {
  const PrefabLibrary& library;
  const LevelDefinition::Placement& placement;
  int upgradesLevel = 1;
  // The level being read, when known: for fields that name its other placements.
  const LevelDefinition* level = nullptr;
};

class PrefabLibrary {
 public:
  // Reads the placement's fields (reporting problems through `fields`) and returns the
  // builder of its tree; an empty function when a field was wrong.
  using Reader = std::function<engine::Prefab(const PrefabContext&, FieldReader& fields)>;

  void Register(std::string name, Reader reader);
  bool Contains(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Reads one placement: an empty function, with the errors in `errors`, when its prefab
  // is unknown or a field is wrong (unknown fields included).
  engine::Prefab Read(const LevelDefinition::Placement& placement, int upgradesLevel,
                      FieldErrors& errors, const LevelDefinition* level = nullptr) const;

  // Every prefab of the game.
  static const PrefabLibrary& Game();

 private:
  std::map<std::string, Reader, std::less<>> _readers;
};

}  // namespace game
