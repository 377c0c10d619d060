// Text placed in the world (prices over pads, counters over boxes). The front-end draws it
// facing the camera at its object's position, hidden behind whatever stands in front of it.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class WorldText : public Component {
 public:
  std::string text;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // sRGB
  // Height of a line in world units.
  float fontSize = 0.5f;
  // Dark outline for reading against any background.
  bool outline = true;

  // Switched-on texts are listed in Registry<WorldText>, which the front-end walks.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
