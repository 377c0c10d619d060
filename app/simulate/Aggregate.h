// What the page shows, computed from the rows of the finished runs: per configuration the
// money over time (median and the 10th–90th percentile band), the time to each unlock, the
// level lengths, idle time, ad impressions per minute and ad revenue per player-hour, and
// the metrics whose medians differ most between configurations.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/simulate/RunRows.h"

namespace app::simulate {

// The q-quantile (0…1) of `values`, interpolated linearly between the two nearest ranks (the
// common "type 7" definition: the median of 1,2,3,4 is 2.5). 0 for no values.
double Quantile(std::vector<double> values, double q);

struct Spread {
  int n = 0;
  double p10 = 0.0, p50 = 0.0, p90 = 0.0;
  double min = 0.0, max = 0.0;
  static Spread Of(const std::vector<double>& values);
};

struct MoneyBand {
  std::vector<double> time;  // game seconds since the range began
  std::vector<double> p10, p50, p90;
};

struct ConfigSummary {
  std::string config;
  int runs = 0;    // rows
  int failed = 0;  // of those, runs that did not finish
  MoneyBand money;
  // Seconds since its level began, per unlock ("L1 SewingMachine2"), finished runs only.
  std::map<std::string, Spread> unlocks;
  std::vector<std::vector<double>> levelSeconds;  // per level of the range: each run's length
  std::vector<double> idleSeconds;
  std::vector<double> adsPerMinute;
  std::vector<double> revenuePerHour;
  // Every per-run metric by its name, for the table of differences.
  std::vector<std::pair<std::string, std::vector<double>>> metrics;
};

struct Difference {
  std::string metric;
  std::string base, other;  // configurations
  double baseMedian = 0.0, otherMedian = 0.0;
  double change = 0.0;    // other − base
  double relative = 0.0;  // change / |base|; 0 when the base median is 0
};

struct Aggregate {
  LevelRange range;
  std::vector<ConfigSummary> configs;
  // Unlock names in the order the page lists them: by level, then by the first
  // configuration's median time.
  std::vector<std::string> unlockOrder;
  // Each configuration against the first, largest relative change first.
  std::vector<Difference> differences;
};

// `configs` in the order given on the command line; `bandStep` the money band's spacing in
// game seconds; at most `maxDifferences` rows in the table.
Aggregate Summarize(const RunRows& rows, const std::vector<std::string>& configs,
                    const LevelRange& range, double bandStep = 10.0,
                    std::size_t maxDifferences = 20);

}  // namespace app::simulate
