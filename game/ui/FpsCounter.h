// The frame-rate counter in a corner of the HUD: frames per second of real time, smoothed
// over about half a second, refreshed four times a second so it can be read.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}

namespace game {

class FpsCounter : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> text;

  void Update() override;
  float FramesPerSecond() const { return _fps; }

 private:
  float _fps = 0.0f;
  float _sinceShown = 1.0f;
};

}  // namespace game
