/*
 * Reduces the rows of simulated runs to the figures a report needs. Summarize takes the
 * configurations in the given order, gathers one value per finished run and metric, and condenses
 * the lists with Quantile, Spread::Of and BandOf. The run rows are read before the money and
 * unlock rows, because the seeds of the finished runs decide which of those count. Once the
 * configurations are complete, a second stage orders the unlocks and compares the medians of the
 * later configurations with those of the first.
 */
#include "app/simulate/Aggregate.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace app::simulate {

// Takes a copy because it sorts. `q` must lie in 0..1, since the lower index is not clamped.
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // The rank is fractional: for 1,2,3,4 and q = 0.9 it is 2.7, so lo = 2 and the result is 3 + 0.7
  // * (4 - 3) = 3.7.
  const double at = q * static_cast<double>(values.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(at));
  // At q = 1, or with a single value, lo is already the last index; hi then equals lo and the
  // interpolation adds nothing.
  const std::size_t hi = std::min(lo + 1, values.size() - 1);
  return values[lo] + (at - static_cast<double>(lo)) * (values[hi] - values[lo]);
}

Spread Spread::Of(const std::vector<double>& values) {
  Spread s;
  s.n = static_cast<int>(values.size());
  // The iterators dereferenced below need at least one value. n = 0 tells this case apart from a
  // spread of real zeros.
  if (values.empty()) return s;
  s.p10 = Quantile(values, 0.1);
  s.p50 = Quantile(values, 0.5);
  s.p90 = Quantile(values, 0.9);
  s.min = *std::min_element(values.begin(), values.end());
  s.max = *std::max_element(values.begin(), values.end());
  return s;
}

namespace {

// Summarize reads the level back from the second character on, so the number must stay right
// behind the one-letter prefix.
std::string UnlockName(int level, const std::string& object) {
  return fmt::format("L{} {}", level, object);
}

// Money at each step of the grid: a run's last sample at or before the time; a run that
// ended keeps its last money, so the band does not jump as runs finish.
MoneyBand BandOf(const std::vector<const MoneyPoint*>& points, double step) {
  // Each run's points must come in time order, as the search below keeps the last match in the
  // list, not the latest time.
  std::map<std::uint64_t, std::vector<const MoneyPoint*>> bySeed;
  double end = 0.0;
  for (const MoneyPoint* p : points) {
    bySeed[p->seed].push_back(p);
    end = std::max(end, p->time);
  }
  MoneyBand band;
  if (bySeed.empty() || step <= 0.0) return band;
  // The small margin keeps rounding from adding a step. With step 10, an end of 30 gives the times
  // 0, 10, 20, 30; an end of 25 gives 0, 10, 20, 25, the last one held to the end.
  const auto steps = static_cast<std::size_t>(std::ceil(end / step - 1e-9));
  for (std::size_t i = 0; i <= steps; ++i) {
    const double t = std::min(static_cast<double>(i) * step, end);
    std::vector<double> values;
    for (const auto& [seed, run] : bySeed) {
      // Before its first sample a run counts with that sample, so each grid time has a value from
      // every run.
      const MoneyPoint* at = run.front();
      for (const MoneyPoint* p : run)
        if (p->time <= t + 1e-9) at = p;
      values.push_back(at->money);
    }
    band.time.push_back(t);
    band.p10.push_back(Quantile(values, 0.1));
    band.p50.push_back(Quantile(values, 0.5));
    band.p90.push_back(Quantile(values, 0.9));
  }
  return band;
}

}  // namespace

Aggregate Summarize(const RunRows& rows, const std::vector<std::string>& configs,
                    const LevelRange& range, double bandStep, std::size_t maxDifferences) {
  Aggregate out;
  out.range = range;
  for (const std::string& config : configs) {
    ConfigSummary c;
    c.config = config;
    // One slot per level, filled or not: in a range of 2 to 4, level 3 is slot 1. The metrics
    // below and the level plot index it this way.
    c.levelSeconds.resize(static_cast<std::size_t>(range.Count()));
    std::set<std::uint64_t> finished;
    std::vector<double> total, earned, spent, served, stuck, upgrades, workers, offers;
    for (const RunRow& r : rows.runs) {
      if (r.config != config) continue;
      ++c.runs;
      // A failed run adds to the counts and nothing else.
      if (!r.ok) {
        ++c.failed;
        continue;
      }
      finished.insert(r.seed);
      // A level without a length is left out rather than counted as zero, so the slots can hold
      // different numbers of runs.
      for (std::size_t i = 0; i < r.levelSeconds.size() && i < c.levelSeconds.size(); ++i)
        if (r.levelSeconds[i]) c.levelSeconds[i].push_back(*r.levelSeconds[i]);
      // For 90 s played, 3 impressions give 2 per minute and a revenue of 0.05 gives 2 per hour. A
      // run of zero length gets rates of 0.
      const double minutes = r.playedSeconds / 60.0;
      c.idleSeconds.push_back(r.idleSeconds);
      c.adsPerMinute.push_back(minutes > 0.0 ? r.AdImpressions() / minutes : 0.0);
      c.revenuePerHour.push_back(minutes > 0.0 ? r.adRevenue / (minutes / 60.0) : 0.0);
      total.push_back(r.playedSeconds);
      earned.push_back(static_cast<double>(r.moneyEarned));
      spent.push_back(static_cast<double>(r.moneySpent));
      served.push_back(r.customersServed);
      stuck.push_back(r.stuckSeconds);
      upgrades.push_back(r.upgradesBought);
      workers.push_back(r.workersHired);
      offers.push_back(r.offersTaken);
    }
    // Points into `rows`, which outlives the use. Failed seeds must stay out because BandOf
    // carries a run's last money on to the end.
    std::vector<const MoneyPoint*> points;
    for (const MoneyPoint& p : rows.money)
      if (p.config == config && finished.count(p.seed)) points.push_back(&p);
    c.money = BandOf(points, bandStep);

    // Runs that did not reach an unlock leave no time here, so its spread can rest on fewer runs
    // than finished.
    std::map<std::string, std::vector<double>> unlockTimes;
    for (const UnlockRow& u : rows.unlocks)
      if (u.config == config && finished.count(u.seed))
        unlockTimes[UnlockName(u.level, u.object)].push_back(u.levelTime);
    for (const auto& [name, times] : unlockTimes) c.unlocks[name] = Spread::Of(times);

    // The names double as keys: the comparison below pairs metrics by equal text.
    for (int l = range.first; l <= range.last; ++l)
      c.metrics.emplace_back(fmt::format("level {} length (s)", l),
                             c.levelSeconds[static_cast<std::size_t>(l - range.first)]);
    c.metrics.emplace_back("played time (s)", total);
    c.metrics.emplace_back("money earned", earned);
    c.metrics.emplace_back("money spent", spent);
    c.metrics.emplace_back("customers served", served);
    c.metrics.emplace_back("idle time (s)", c.idleSeconds);
    c.metrics.emplace_back("stuck time (s)", stuck);
    c.metrics.emplace_back("ad impressions per minute", c.adsPerMinute);
    c.metrics.emplace_back("ad revenue per player-hour", c.revenuePerHour);
    c.metrics.emplace_back("upgrades bought", upgrades);
    c.metrics.emplace_back("workers hired", workers);
    c.metrics.emplace_back("offers taken", offers);
    for (const auto& [name, times] : unlockTimes)
      c.metrics.emplace_back("time to " + name + " (s)", times);
    out.configs.push_back(std::move(c));
  }

  // Unlocks by level, then by when the first configuration that has them opened them.
  std::map<std::string, std::pair<int, double>> keyOf;
  // Going backwards lets earlier configurations overwrite later ones: with medians of 40 in the
  // first and 55 in the second, 40 remains.
  for (auto it = out.configs.rbegin(); it != out.configs.rend(); ++it)
    for (const auto& [name, spread] : it->unlocks)
      keyOf[name] = {std::stoi(name.substr(1)), spread.p50};
  // The map yields names alphabetically, and the stable sort keeps that order for equal keys.
  for (const auto& [name, key] : keyOf) out.unlockOrder.push_back(name);
  std::stable_sort(out.unlockOrder.begin(), out.unlockOrder.end(),
                   [&](const std::string& a, const std::string& b) { return keyOf[a] < keyOf[b]; });

  if (out.configs.size() > 1) {
    const ConfigSummary& base = out.configs.front();
    for (std::size_t i = 1; i < out.configs.size(); ++i) {
      const ConfigSummary& other = out.configs[i];
      for (const auto& [metric, baseValues] : base.metrics) {
        const auto it = std::find_if(other.metrics.begin(), other.metrics.end(),
                                     [&](const auto& m) { return m.first == metric; });
        // Skips a metric that one side lacks, such as an unlock reached in one configuration but
        // not the other.
        if (it == other.metrics.end() || baseValues.empty() || it->second.empty()) continue;
        Difference d;
        d.metric = metric;
        d.base = base.config;
        d.other = other.config;
        d.baseMedian = Quantile(baseValues, 0.5);
        d.otherMedian = Quantile(it->second, 0.5);
        d.change = d.otherMedian - d.baseMedian;
        // Medians of 200 and 150 give a change of -50 and a ratio of -0.25.
        d.relative = d.baseMedian != 0.0 ? d.change / std::fabs(d.baseMedian) : 0.0;
        if (d.change != 0.0) out.differences.push_back(d);
      }
    }
    // Largest relative change first; a change from a zero base (no ratio) after by its size.
    std::stable_sort(out.differences.begin(), out.differences.end(),
                     [](const Difference& a, const Difference& b) {
                       const bool ra = a.baseMedian != 0.0, rb = b.baseMedian != 0.0;
                       if (ra != rb) return ra;
                       // Equal ratios (to rounding) are ordered by the size of the change.
                       if (ra && std::fabs(std::fabs(a.relative) - std::fabs(b.relative)) > 1e-9)
                         return std::fabs(a.relative) > std::fabs(b.relative);
                       return std::fabs(a.change) > std::fabs(b.change);
                     });
    // Cutting after the sort keeps the top of the ranking.
    if (out.differences.size() > maxDifferences) out.differences.resize(maxDifferences);
  }
  return out;
}

}  // namespace app::simulate
