// The pop of the sale value over a model: the text jumps up a little and swells, then
// settles. It runs on real time, so it looks the same at any game speed. Restart() plays it
// from the start (cutting a running pop short); Complete() jumps to its end.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

class SaleValuePop : public engine::Component {
 public:
  // How far the text rises and how long the pop lasts.
  float rise = 0.35f;
  float duration = 0.6f;

  void Restart();
  void Complete();
  bool IsPlaying() const { return _playing; }

  void Awake() override;

 private:
  glm::vec3 _restPosition{0.0f};
  glm::vec3 _restScale{1.0f};
  bool _playing = false;
};

}  // namespace game
