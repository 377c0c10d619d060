// The wound-yarn layout tool: from authored rings of points round a spool it lays a zig-zag
// winding (up the first layer, down the next, each layer 0.1 further out, rows 0.13 apart) and
// sets it as a spline's control points. A design tool: the prefab lays a roller's winding with
// it when it builds the tree; nothing calls it while the game runs. Points are in the spline's
// own space, with the spool standing at its origin.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class SplineRenderer;
}

namespace game {

class SplineDotCoordinater {
 public:
  struct DotStruct {
    std::vector<glm::vec3> initialDotPointList;
  };

  // The rings, innermost first; ring i's own height is kept when it is widened.
  std::vector<DotStruct> initialStructList;
  // The laid winding (sized by LayWinding).
  std::vector<glm::vec3> dotPointList;

  // Each ring from the second on takes the points of the ring before it, each moved 0.1
  // further from the spool's axis in x and in z, at its own height.
  void WidenRings();
  // 15 rows per ring, 0.13 apart: even rings from the bottom up in point order, odd rings
  // from the top down in reverse order.
  void LayWinding();
  // Every control point j of the spline = dotPointList[j], normal up, size 0.1, white (as many
  // control points as laid points).
  void SetSpline(engine::SplineRenderer& spline) const;

  static constexpr int kRows = 15;
  static constexpr float kRowHeight = 0.13f;
  static constexpr float kLayerStep = 0.1f;
};

}  // namespace game
