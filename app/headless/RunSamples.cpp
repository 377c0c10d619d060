/*
 * Keeps a growing list of snapshots of the timeline's totals, the bot's statistics and the ad
 * network's counters. Observe decides after each frame whether one is due, Finish makes the list
 * end with the final state, and both go through Take. The timeline has to observe the frame first,
 * or a snapshot would lag behind it.
 */
#include "app/headless/RunSamples.h"

#include "app/headless/RunTimeline.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/autoplay/AutoplayBot.h"

namespace app {

void RunSamples::Observe(engine::World& world, const RunTimeline& timeline,
                         const game::AutoplayBot* bot) {
  const double now = world.TimeData().time;
  // A level's end is sampled on the frame it is seen, so the level's totals are exact.
  const bool levelEnded = timeline.LevelEnds().size() > _levelEndsSeen;
  _levelEndsSeen = timeline.LevelEnds().size();
  // The interval counts from the last sample, whatever caused it: with 5.0, a level end at 7.2
  // moves the next regular sample to 12.2.
  if (_samples.empty() || levelEnded || now >= _samples.back().time + _every)
    Take(world, timeline, bot);
}

void RunSamples::Finish(engine::World& world, const RunTimeline& timeline,
                        const game::AutoplayBot* bot) {
  // Observe may have sampled this same frame; its row is replaced so that no time appears twice.
  if (!_samples.empty() && _samples.back().time == world.TimeData().time) _samples.pop_back();
  Take(world, timeline, bot);
}

void RunSamples::Take(engine::World& world, const RunTimeline& timeline,
                      const game::AutoplayBot* bot) {
  Sample s;
  s.time = world.TimeData().time;
  s.levelCounter = timeline.LevelCounter();
  s.money = timeline.Money();
  s.earned = timeline.MoneyEarned();
  s.spent = timeline.MoneySpent();
  s.served = timeline.CustomersServed();
  s.workersHired = timeline.WorkersHired();
  // Without a bot, or without the simulated network below, the fields concerned stay 0.
  if (bot) {
    const game::AutoplayBot::Stats& stats = bot->stats();
    s.idleSeconds = stats.idleSeconds;
    s.stuckSeconds = stats.stuckSeconds;
    s.upgrades = stats.upgradesBought + stats.upgradesByVideo;
    s.offersTaken = stats.offersTaken;
  }
  if (const auto* network = dynamic_cast<const engine::SimulatedAdNetwork*>(
          &engine::Services::Of(world).AdNetwork())) {
    const auto& ads = network->GetStats();
    s.interstitials = ads.interstitial.shown;
    s.rewarded = ads.rewarded.shown;
    s.banners = ads.banner.shown;
    s.adRevenue = ads.interstitial.revenue + ads.rewarded.revenue + ads.banner.revenue;
  }
  _samples.push_back(s);
}

nlohmann::ordered_json RunSamples::ToJson() const {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  // The values stand in the order of the names in "columns"; a change to one list needs the same
  // change in the other.
  for (const Sample& s : _samples)
    rows.push_back({s.time, s.levelCounter, s.money, s.earned, s.spent, s.served, s.idleSeconds,
                    s.stuckSeconds, s.interstitials, s.rewarded, s.banners, s.adRevenue, s.upgrades,
                    s.workersHired, s.offersTaken});
  return {{"every", _every},
          {"columns",
           {"time", "levelCounter", "money", "moneyEarned", "moneySpent", "customersServed",
            "idleSeconds", "stuckSeconds", "interstitialsShown", "rewardedShown", "bannersShown",
            "adRevenue", "upgradesBought", "workersHired", "offersTaken"}},
          {"rows", rows}};
}

}  // namespace app
