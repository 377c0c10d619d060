// Builds a level's stages and tutorial from its definition, once its placed objects stand:
//   Stages     StageManager
//     Area0 …  OpenArea (inactive until its stage opens), with AreaCamera (a virtual camera
//              at priority 0) when the level gives the area a camera
//   Tutorial   TutorialManager, on a level with tutorial steps
//     Step0 …  TutorialStep: Arrow, Ring, Hint, Pointer (inactive until their step)
// The objects an area opens start inactive. A blocker named by several placements (the
// pieces of one barrier) is gathered under one object of that name, removed as one. Names were
// checked when the level was read; a part path ("SewingMachine1/ClothBox") that the built object
// lacks is logged and the step points at the object itself.
#pragma once

#include "game/content/LevelDefinition.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct StagesPrefab {
  // `objects` holds the level's placed objects, `root` is the level's root.
  static void Build(const LevelDefinition& level, engine::Transform* objects,
                    engine::Transform* root);
  // The placed object called `name`, else the object a pad of the level opens under it.
  static engine::GameObject* FindPlaced(engine::Transform* objects, const std::string& name);
};

}  // namespace game
