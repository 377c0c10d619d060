// A balance run's rows, taken from its run report: one row of totals for the levels the
// simulation looks at, one row per pad bought in them, and the money over the run. Only game
// time goes into a row (never the wall clock), so the same seed and configuration give the
// same rows on any machine and any number of jobs.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app::simulate {

// Levels by their place in the level order, 1 = the first.
struct LevelRange {
  int first = 1;
  int last = 1;
  int Count() const { return last - first + 1; }
};

struct RunRow {
  std::string config;
  std::uint64_t seed = 0;
  bool ok = false;
  std::string reason;  // why the run failed; empty when it finished
  std::string folder;  // the failed run's kept folder (relative to the output folder)
  // Game seconds each level of the range took; empty for a level not finished.
  std::vector<std::optional<double>> levelSeconds;
  double playedSeconds = 0.0;  // from the range's start to its end (or the run's)
  long moneyEarned = 0;
  long moneySpent = 0;
  int moneyEnd = 0;
  int customersServed = 0;
  double idleSeconds = 0.0;
  double stuckSeconds = 0.0;
  int interstitialsShown = 0;
  int rewardedShown = 0;
  int bannersShown = 0;
  double adRevenue = 0.0;
  int upgradesBought = 0;
  int workersHired = 0;
  int offersTaken = 0;

  int AdImpressions() const { return interstitialsShown + rewardedShown + bannersShown; }
};

struct UnlockRow {
  std::string config;
  std::uint64_t seed = 0;
  int level = 0;  // place in the level order
  std::string object;
  double levelTime = 0.0;  // game seconds since its level began
  double runTime = 0.0;    // game seconds since the run began
  int money = 0;           // the money just after the pad was paid
};

struct MoneyPoint {
  std::string config;
  std::uint64_t seed = 0;
  double time = 0.0;  // game seconds since the range began
  int money = 0;
};

struct RunRows {
  std::vector<RunRow> runs;
  std::vector<UnlockRow> unlocks;
  std::vector<MoneyPoint> money;

  void Append(RunRows&& other);
  // Orders every list by configuration (as `configs` lists them), then seed, so the files do
  // not depend on which run ended first.
  void Sort(const std::vector<std::string>& configs);
};

// Adds the rows of one run to `out`. `report` may be null (the run wrote none); `ok` and
// `reason` come from how the run ended. A report whose record of the run is unreadable is a
// failed row with that reason.
void AddRunRows(const nlohmann::json& report, const std::string& config, std::uint64_t seed,
                const LevelRange& range, bool ok, std::string reason, RunRows& out);

}  // namespace app::simulate
