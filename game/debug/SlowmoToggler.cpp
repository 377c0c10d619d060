/*
 * Keeps no flag of its own: the engine's time scale is the whole state.
 */
#include "game/debug/SlowmoToggler.h"

#include "engine/time/Time.h"

namespace game {

void SlowmoToggler::Slowmo(bool slowmo) {
  engine::Time::SetTimeScale(slowmo ? kSlowmoTimeScale : 1.0f);
}

bool SlowmoToggler::IsSlowmo() const {
  return engine::Time::TimeScale() == kSlowmoTimeScale;
}

}  // namespace game
