#include "game/ui/FpsCounter.h"

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace game {

void FpsCounter::Update() {
  const float dt = engine::Time::UnscaledDeltaTime();
  if (dt <= 0.0f) return;
  const float now = 1.0f / dt;
  // An exponential average with a time constant of about half a second.
  const float k = dt / (dt + 0.5f);
  _fps = _fps <= 0.0f ? now : _fps + (now - _fps) * k;
  _sinceShown += dt;
  if (_sinceShown < 0.25f) return;
  _sinceShown = 0.0f;
  if (engine::Text* t = text.Get())
    t->text = fmt::format("{:.0f} FPS  {:.1f} ms", _fps, 1000.0f / _fps);
}

}  // namespace game
