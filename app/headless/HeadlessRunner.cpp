#include "app/headless/HeadlessRunner.h"

#include <fmt/format.h>

#include "app/GameSetup.h"
#include "engine/core/World.h"

namespace app {

int RunHeadless(const RunOptions& options, std::ostream& out) {
  engine::World world;
  GameSetup setup(options);
  if (!setup.Boot(world)) return 1;
  engine::Time::SetTimeScale(options.speed);
  constexpr float kFrame = 1.0f / 60.0f;
  for (int i = 0; i < options.frames; ++i) world.Step(kFrame);
  out << fmt::format("threadline headless: frames={} game_time={:.3f}s physics_steps={} scene={} objects={}",
                     options.frames, world.TimeData().time, world.FixedStepCount(),
                     world.Scenes().ActiveScene().Name(), world.ObjectCount())
      << setup.SummarySuffix(world) << std::endl;
  return 0;
}

}  // namespace app
