// The HUD's guide: a hint card saying what to do next, and an arrow showing where. While the
// place is on the screen the arrow hovers over it pointing down (or stays away, when the
// world shows its own marker there); when it is off the screen, or would sit under the top
// of the HUD, the arrow waits at the edge of the screen nearest to it, pointing its way.
//   Point ...... what and where (a floor position), every frame or when it changes
//   Clear ...... nothing to show
// The arrow's picture is named "arrow:<degrees>" (0 = pointing right, counter-clockwise),
// drawn by the front-end.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GuideUi : public engine::Component {
 public:
  engine::ObjectRef<engine::GameObject> hintCard;
  engine::ObjectRef<engine::Text> hintText;
  engine::ObjectRef<engine::RectTransform> arrow;
  engine::ObjectRef<engine::Image> arrowImage;
  // Reference pixels kept between the arrow and the screen's edges: the top and bottom
  // margins keep it off the HUD's top rows and the guide's card at the bottom.
  float edgeMargin = 70.0f;
  float topMargin = 190.0f;
  float bottomMargin = 280.0f;
  // A place marked in the world counts as on the screen this far inside its edges.
  static constexpr float kMarkedMargin = 30.0f;

  // Where the arrow goes for a place at `screen` (reference pixels from the bottom-left of an
  // `area`; `behind`: the place is behind the camera), and which way it points (degrees).
  struct Placement {
    glm::vec2 position{0.0f};
    float degrees = -90.0f;
    bool onScreen = false;
  };
  static Placement PlaceArrow(glm::vec2 screen, bool behind, glm::vec2 area, float edgeMargin,
                              float topMargin, float bottomMargin);

  // `markedInWorld`: the place has a marker of its own in the world while it is on screen.
  void Point(const std::string& hint, glm::vec3 place, bool markedInWorld);
  void Clear();
  bool Showing() const { return _showing; }

  void LateUpdate() override;

 private:
  std::string _hint;
  glm::vec3 _place{0.0f};
  bool _markedInWorld = false;
  bool _showing = false;
  float _time = 0.0f;
};

}  // namespace game
