/*
 * Advances a world's clocks once a frame and answers time queries from them. The Time functions
 * look up the current world on each call. While inFixedStep is set, DeltaTime and both game-time
 * getters return the physics step's values instead of the frame's.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void TimeState::BeginFrame(float realDeltaSeconds) {
  const float real = std::max(0.0f, realDeltaSeconds);
  unscaledDeltaTime = real;
  // A 2 s hitch at scale 16 gives 1/3 * 16 = 5.33 s of game time, while unscaledTime gains the
  // full 2 s.
  deltaTime = std::min(real, maximumDeltaTime) * std::max(0.0f, timeScale);
  time += deltaTime;
  unscaledTime += real;
  ++frameCount;
}

static TimeState& Current() {
  return World::Current().TimeData();
}

float Time::DeltaTime() {
  const auto& t = Current();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
  return Current().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
  return Current().fixedDeltaTime;
}
float Time::TimeScale() {
  return Current().timeScale;
}
void Time::SetTimeScale(float scale) {
  Current().timeScale = std::max(0.0f, scale);
}
float Time::GameTime() {
  const auto& t = Current();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::GameTimeAsDouble() {
  const auto& t = Current();
  return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::UnscaledTime() {
  return static_cast<float>(Current().unscaledTime);
}
double Time::UnscaledTimeAsDouble() {
  return Current().unscaledTime;
}
std::int64_t Time::FrameCount() {
  return Current().frameCount;
}

}  // namespace engine
