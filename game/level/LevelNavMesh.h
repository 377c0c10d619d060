// Bakes a level's navigation mesh when the level starts: its floor, with every static solid
// of the scene (walls, obstacles, machine bodies, pedestals …) cut out. Baking waits for the
// first frame because the solids join the scene only once the level's objects are awake.
// Objects hidden at that moment (what the unlock pads have not opened yet) are not cut out.
// A stage that opens bakes it again, agents kept, so a removed blocker leaves no hole; so does
// an unlocked object once it stands, so nothing walks through it.
#pragma once

#include <glm/vec2.hpp>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class LevelNavMesh : public engine::Component {
 public:
  glm::vec2 floorMin{-10.0f};
  glm::vec2 floorMax{10.0f};
  // More walkable rectangles ([min, max]) beside the first: the wings of an L, a corridor.
  std::vector<std::pair<glm::vec2, glm::vec2>> moreFloors;

  bool Baked() const { return _baked; }
  // Bakes the floor as it stands now; agents on the old mesh carry on over the new one.
  bool Bake();
  // Bakes once more at the end of this frame, however many ask: for solids that have just
  // come to stand (an unlocked machine once its scale-in is over). Nothing before the first bake,
  // which sees the floor as it is by then. NavObstaclesChanged asks for it.
  void RequestRebake();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  bool _baked = false;
  bool _rebakeDue = false;
};

}  // namespace game
