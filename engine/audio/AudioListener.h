// The ear of the world's positional sound (one at a time: the first switched on hears).
// Without one, positional sources are heard at full volume in the centre.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
