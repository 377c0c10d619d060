// The run's running totals sampled over game time: every few seconds and at each level's end,
// so a balance run can draw money over time and take any level's share of the totals as the
// difference of two samples. Each value is cumulative since the run began, except `money`
// (the saved money as it stands).
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
class World;
}

namespace game {
class AutoplayBot;
}

namespace app {

class RunTimeline;

class RunSamples {
 public:
  struct Sample {
    double time = 0.0;
    int levelCounter = 0;
    int money = 0;
    long earned = 0;
    long spent = 0;
    int served = 0;
    double idleSeconds = 0.0;
    double stuckSeconds = 0.0;
    int interstitials = 0;
    int rewarded = 0;
    int banners = 0;
    double adRevenue = 0.0;
    int upgrades = 0;  // bought in a station's panel, with money or by a video
    int workersHired = 0;
    int offersTaken = 0;
  };

  explicit RunSamples(double every = 5.0) : _every(every) {}

  // Call after every frame, after `timeline` has observed it; `bot` may be null.
  void Observe(engine::World& world, const RunTimeline& timeline, const game::AutoplayBot* bot);
  // Takes the last sample (once, when the run ends).
  void Finish(engine::World& world, const RunTimeline& timeline, const game::AutoplayBot* bot);

  const std::vector<Sample>& Samples() const { return _samples; }
  // The report's "samples" record: {"every", "columns": [names], "rows": [[values] ...]}.
  nlohmann::ordered_json ToJson() const;

 private:
  double _every;
  std::vector<Sample> _samples;
  std::size_t _levelEndsSeen = 0;

  void Take(engine::World& world, const RunTimeline& timeline, const game::AutoplayBot* bot);
};

}  // namespace app
