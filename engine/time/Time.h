// Game time and real time of the running world. The frame loop advances it; everything
// else only reads it. Deltas are capped before scaling (a long hitch becomes one
// maximum-length frame), so a time scale of 16 always means exactly 16x the game time
// and the physics steps.
#pragma once

#include <cstdint>

namespace engine {

class TimeState {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;

  // Starts a frame that took `realDeltaSeconds` of wall (or virtual) time.
  void BeginFrame(float realDeltaSeconds);

  float deltaTime = 0.0f;          // scaled, capped
  float unscaledDeltaTime = 0.0f;  // real frame time (capped only against negatives)
  double time = 0.0;               // game time since start (scaled)
  double unscaledTime = 0.0;       // real time since start
  double fixedTime = 0.0;          // game time of the last physics step
  float timeScale = 1.0f;
  float fixedDeltaTime = kDefaultFixedDeltaTime;
  float maximumDeltaTime = kDefaultMaximumDeltaTime;
  std::int64_t frameCount = 0;
  std::int64_t fixedStepCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0.0;
};

// Readers of the current world's time, named as game code expects them.
class Time {
 public:
  // Scaled frame time; inside a physics step it is the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  // Game time since the start, in seconds (scaled).
  static float GameTime();
  static double GameTimeAsDouble();
  // Real time since the start, in seconds (not slowed by the time scale).
  static float UnscaledTime();
  static double UnscaledTimeAsDouble();
  static std::int64_t FrameCount();
};

}  // namespace engine
