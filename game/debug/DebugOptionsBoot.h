// Starts the debug options panel a moment after boot (once the balance, with its remote
// values, is in place): when the balance switches the panel on ("debug_panel_on") or the run
// is a --debug one. The boot scene holds one, beside the slow-motion switch.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class DebugOptionsBoot : public engine::Component {
 public:
  static constexpr float kDelay = 0.1f;

  void Start() override;

 private:
  engine::Routine StartAfterDelay();
};

}  // namespace game
