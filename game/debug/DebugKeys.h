// The keys of a development run (--debug), beside the avatar's own controls:
//   a  the next level            s  500 more money
//   d  game time ×16             f  normal speed
//   o  every stage and unlock pad of the level opened at once (walk with the arrows then)
#pragma once

#include "engine/scene/Component.h"

namespace game {

class DebugKeys : public engine::Component {
 public:
  static constexpr int kMoneyKeyAmount = 500;

  void Update() override;
};

}  // namespace game
