// The level's camera: the main camera with its brain, and the follow virtual camera on the
// avatar at a three-quarter view from behind and above (it tracks without turning, framed to
// stay over the floor: FollowCameraFraming). Other virtual cameras (an area's, while it
// opens) take over by priority.
#pragma once

#include "game/content/LevelDefinition.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct CameraRigPrefab {
  static constexpr int kFollowPriority = 10;
  // The screen shape the areas' overviews are framed for (16:9); narrower screens show as
  // much width as this one while an area opens.
  static constexpr float kFitAspect = 16.0f / 9.0f;

  // The floor inside the level's walls (x, z): the walls' extent, or the floor's without any.
  static void FloorBounds(const LevelDefinition& level, glm::vec2& min, glm::vec2& max);

  // Returns the follow camera's object; the main camera is a root object of its own.
  static engine::GameObject* Build(const LevelDefinition& level, engine::Transform* follow);
};

}  // namespace game
