// Builds a level scene from its definition, in the scene being loaded:
//   <level name>   LevelUpgradesController (its upgrade set and balance tables),
//                  LevelNavMesh (bakes the navmesh when the level starts)
//     Floor        the floor plane (grid drawn by the renderer)
//     Walls        solid segments
//     Obstacles    solid shelves, crates, pillars
//     Objects      every placed prefab (PrefabLibrary), in file order
//     Stages, Tutorial   the stages with their areas, the tutorial's steps (StagesPrefab)
//   Player         the avatar (PlayerPrefab)
//   Main Camera, FollowCamera   the camera rig on the avatar (CameraRigPrefab)
// Every placement is read before anything is built, so a bad one builds nothing.
#pragma once

#include <string>
#include <vector>

#include "game/content/LevelDefinition.h"

namespace engine {
class GameObject;
}

namespace game {

class PrefabLibrary;

class LevelLoader {
 public:
  // Reads every placement against the prefab library (unknown prefabs, bad or unknown
  // fields); true when all are good. Nothing is built.
  static bool Check(const LevelDefinition& level, std::vector<std::string>& errors);

  // Builds the level into the scene being loaded; returns its root, or nullptr (each problem
  // logged, and added to `errors` when given; nothing built) when a placement is bad.
  static engine::GameObject* Build(const LevelDefinition& level,
                                   std::vector<std::string>* errors = nullptr);
};

}  // namespace game
