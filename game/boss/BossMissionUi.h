// One boss mission on the HUD: the wanted garment's picture (in the mission's colour when
// missions are coloured) and the count, "collected/target" without spaces. The game panel
// holds one per mission id (GamePanel::InitBossMission, IncreaseMissionCount).
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BossMissionUi : public engine::Component {
 public:
  engine::ObjectRef<engine::Image> image;
  engine::ObjectRef<engine::Text> text;

  void Init(const std::string& collectedDress, int collectedMaterials, glm::vec4 color,
            int targetValue);
  void Increase(int collectedMaterials);

  int TotalMat() const { return _totalMat; }

 private:
  int _totalMat = 0;
};

}  // namespace game
