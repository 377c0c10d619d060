// Frames the follow camera on the avatar the way a phone game does: it keeps its three-quarter
// view from behind and above and follows, but never so far that the view runs off the floor.
// What the screen shows of the floor must fit inside the level's walls, give or take a sliver:
// the width of the floor across the picture at the avatar's depth, and its depth from the
// bottom edge to the top edge. Where it would not fit, the camera comes closer; near a wall it
// stops following on that side. (The top corners of a picture looking down at a slant always reach
// wider than the avatar's row; measured by them, the avatar could never come near a side wall
// without leaving the screen.) The far margin is larger: the back wall stands there and hides the
// ground behind it, and the avatar's head must still show in front of it. A portrait screen gets a
// somewhat wider field of view (it would otherwise see a narrow strip) and so comes closer
// still, rather than backing off to keep a landscape screen's width.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Transform;
}

namespace game {

class FollowCameraFraming : public engine::Component {
 public:
  // The floor inside the walls (x, z) and how far past them the view may reach.
  struct Bounds {
    glm::vec2 min{-10.0f};
    glm::vec2 max{10.0f};
    float margin = 1.0f;      // left and right
    float nearMargin = 0.4f;  // the near edge is closest to the lens: a metre is a band
    float farMargin = 3.6f;   // beyond the back wall
  };
  struct Lens {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float distance = 21.0f;     // from the aim point, at most
    float minDistance = 9.0f;   // a small floor does not bring the camera into the avatar
    float fieldOfView = 42.0f;  // vertical, degrees, on a landscape screen
    float portraitFieldOfView = 54.0f;
  };
  struct Shot {
    glm::vec3 position{0.0f};
    float fieldOfView = 42.0f;
    float distance = 0.0f;
  };
  // The floor (y = 0) a camera at `position` sees: min x and max x across the picture at the
  // depth of the floor point `row`, min z and max z where the middle column's bottom and top
  // meet the floor. Returned as (min x, min z, max x, max z).
  static glm::vec4 FloorSpan(glm::vec3 position, glm::quat rotation, float fieldOfView,
                             float aspect, glm::vec3 row);
  // Where the camera goes to show `aim` on a screen of `aspect` (width / height).
  static Shot Frame(glm::vec3 aim, const Lens& lens, float aspect, const Bounds& bounds);

  engine::ObjectRef<engine::Transform> follow;
  glm::vec3 aimOffset{0.0f, 0.9f, 0.0f};  // the avatar's chest, not its feet
  Lens lens;
  Bounds bounds;

  // Moves its object (the follow virtual camera) and sets the camera's field of view, before
  // the camera brain reads it in LateUpdate.
  void Update() override;
  void Start() override { Update(); }
};

}  // namespace game
