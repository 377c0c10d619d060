// Slow motion for a UI toggle: on, the game runs at a quarter of its speed; off, at its normal
// speed. The debug options panel offers it as a check box; the boot scene holds one.
#pragma once

#include "game/core/MonoSingleton.h"

namespace game {

class SlowmoToggler : public MonoSingleton<SlowmoToggler> {
 public:
  static constexpr float kSlowmoTimeScale = 0.25f;

  // Game time scale 0.25 when `slowmo`, else 1.
  void Slowmo(bool slowmo);
  // The game runs at the slow-motion scale now (whoever set it).
  bool IsSlowmo() const;
};

}  // namespace game
