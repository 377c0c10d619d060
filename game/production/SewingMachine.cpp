#include "game/production/SewingMachine.h"

namespace game {

engine::Transform* SewingMachine::ConnectRope(RollerController* /*roller*/, bool /*isInitial*/) {
  return nullptr;
}

void SewingMachine::Disconnect(engine::SplineRenderer* /*splineRenderer*/) {}

SewingMachine::Rope* SewingMachine::GetLastActiveRope() {
  return nullptr;
}

}  // namespace game
