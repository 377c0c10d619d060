// The simulation's arithmetic on a fixed set of small run reports (tests/fixtures/simulate):
// rows, percentiles, the money band, unlock times and the table of differences against values
// worked out by hand.
#include <gtest/gtest.h>

#include <fstream>

#include "app/simulate/Aggregate.h"
#include "app/simulate/RunRows.h"

namespace app::simulate {
namespace {

nlohmann::json Fixture(const std::string& name) {
  std::ifstream in(std::string(THREADLINE_SOURCE_DIR) + "/tests/fixtures/simulate/" + name);
  EXPECT_TRUE(in) << name;
  return nlohmann::json::parse(in);
}

// base-1…3 and rich-1, every run finished.
RunRows FixtureRows(const LevelRange& range) {
  RunRows rows;
  for (int seed = 1; seed <= 3; ++seed)
    AddRunRows(Fixture("base-" + std::to_string(seed) + ".json"), "base",
               static_cast<std::uint64_t>(seed), range, true, "", rows);
  AddRunRows(Fixture("rich-1.json"), "rich", 1, range, true, "", rows);
  return rows;
}

TEST(SimulateAggregate, QuantilesInterpolateBetweenRanks) {
  struct Case {
    std::vector<double> values;
    double q, expected;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 0.5, 2.5},
      {{120, 80, 100}, 0.1, 84.0},
      {{120, 80, 100}, 0.9, 116.0},
      {{7}, 0.9, 7.0},
      {{}, 0.5, 0.0},
      {{5, 1}, 0.0, 1.0},
      {{5, 1}, 1.0, 5.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Quantile(c.values, c.q), c.expected) << c.q;
}

TEST(SimulateAggregate, ARowTakesTheRangesShareOfTheTotals) {
  // Levels 1-2 of base-1 (ends at 100 and 250 s), then level 2 alone: its totals are the
  // difference of the samples at the two level ends.
  RunRows both = FixtureRows({1, 2});
  const RunRow& r = both.runs.front();
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(r.levelSeconds.size(), 2u);
  EXPECT_DOUBLE_EQ(*r.levelSeconds[0], 100.0);
  EXPECT_DOUBLE_EQ(*r.levelSeconds[1], 150.0);
  EXPECT_DOUBLE_EQ(r.playedSeconds, 250.0);
  EXPECT_EQ(r.moneyEarned, 380);
  EXPECT_EQ(r.moneySpent, 300);
  EXPECT_EQ(r.moneyEnd, 80);
  EXPECT_EQ(r.AdImpressions(), 11);
  EXPECT_EQ(r.offersTaken, 3);

  RunRows second = FixtureRows({2, 2});
  const RunRow& s = second.runs.front();
  EXPECT_DOUBLE_EQ(s.playedSeconds, 150.0);
  EXPECT_EQ(s.moneyEarned, 280);
  EXPECT_EQ(s.moneySpent, 220);
  EXPECT_EQ(s.customersServed, 15);
  EXPECT_DOUBLE_EQ(s.adRevenue, 0.75);
  ASSERT_GE(second.unlocks.size(), 1u);
  // Only level 2's unlock, timed from its level's start; money points from the range's start.
  EXPECT_EQ(second.unlocks.front().level, 2);
  EXPECT_DOUBLE_EQ(second.unlocks.front().levelTime, 30.0);
  EXPECT_DOUBLE_EQ(second.unlocks.front().runTime, 130.0);
  EXPECT_DOUBLE_EQ(second.money.front().time, 0.0);
  EXPECT_EQ(second.money.front().money, 50);
}

TEST(SimulateAggregate, UnfinishedOrUnreadableRunsAreFailedRows) {
  nlohmann::json noSecondEnd = Fixture("base-1.json");
  noSecondEnd["timeline"]["levelEnds"].erase(1);
  nlohmann::json broken = Fixture("base-1.json");
  broken["timeline"]["levelEnds"] = "soon";
  struct Case {
    nlohmann::json report;
    bool ok;
    std::string given, expected;
  };
  const Case cases[] = {
      {noSecondEnd, true, "", "it did not finish every level of the range"},
      {nullptr, true, "", "it wrote no report"},
      {nullptr, false, "it was ended by signal 11", "it was ended by signal 11"},
      {broken, true, "", "its report cannot be read"},
  };
  for (const Case& c : cases) {
    RunRows rows;
    AddRunRows(c.report, "base", 4, {1, 2}, c.ok, c.given, rows);
    ASSERT_EQ(rows.runs.size(), 1u);
    EXPECT_FALSE(rows.runs[0].ok);
    EXPECT_EQ(rows.runs[0].reason.rfind(c.expected, 0), 0u) << rows.runs[0].reason;
    EXPECT_EQ(rows.runs[0].levelSeconds.size(), 2u);
  }
}

TEST(SimulateAggregate, MediansBandsAndUnlockSpreadsMatchTheHandWorkedValues) {
  const Aggregate a = Summarize(FixtureRows({1, 2}), {"base", "rich"}, {1, 2}, 100.0);
  ASSERT_EQ(a.configs.size(), 2u);
  const ConfigSummary& base = a.configs[0];
  const Spread level1 = Spread::Of(base.levelSeconds[0]);
  EXPECT_DOUBLE_EQ(level1.p50, 100.0);
  EXPECT_DOUBLE_EQ(level1.p10, 84.0);
  EXPECT_DOUBLE_EQ(level1.p90, 116.0);
  EXPECT_DOUBLE_EQ(Spread::Of(base.levelSeconds[1]).p50, 150.0);

  // Each run's money held from its last sample: at 100 s 50, 0 and 20; at 200 s 50, 0, 100.
  const MoneyBand& m = base.money;
  ASSERT_EQ(m.time, (std::vector<double>{0, 100, 200, 300}));
  EXPECT_EQ(m.p50, (std::vector<double>{0, 20, 50, 80}));
  EXPECT_DOUBLE_EQ(m.p10[1], 4.0);
  EXPECT_DOUBLE_EQ(m.p90[1], 44.0);
  EXPECT_DOUBLE_EQ(m.p10[2], 10.0);
  EXPECT_DOUBLE_EQ(m.p90[2], 90.0);

  const Spread& second = base.unlocks.at("L2 SewingMachine2");
  EXPECT_DOUBLE_EQ(second.p50, 40.0);
  EXPECT_DOUBLE_EQ(second.p10, 32.0);
  EXPECT_DOUBLE_EQ(second.p90, 48.0);
  EXPECT_EQ(a.unlockOrder, (std::vector<std::string>{"L1 SewingMachine1", "L2 SewingMachine2"}));
}

TEST(SimulateAggregate, TheDifferenceTableLeadsWithTheLargestRelativeChange) {
  // rich against base: the first unlock 20 -> 5 s; 11 impressions and 1 USD in 150 s against
  // medians of 250 s (2.64 a minute, 14.4 an hour); the second unlock 40 -> 15 s; the level
  // played time and the level lengths -40 %, the larger change first.
  const Aggregate a = Summarize(FixtureRows({1, 2}), {"base", "rich"}, {1, 2}, 100.0, 7);
  struct Row {
    const char* metric;
    double baseMedian, relative;
  };
  const Row expected[] = {
      {"time to L1 SewingMachine1 (s)", 20.0, -0.75},
      {"ad revenue per player-hour", 14.4, 2.0 / 3.0},
      {"ad impressions per minute", 2.64, 2.0 / 3.0},
      {"time to L2 SewingMachine2 (s)", 40.0, -0.625},
      {"played time (s)", 250.0, -0.4},
      {"level 2 length (s)", 150.0, -0.4},
      {"level 1 length (s)", 100.0, -0.4},
  };
  ASSERT_EQ(a.differences.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Difference& d = a.differences[i];
    EXPECT_EQ(d.metric, expected[i].metric);
    EXPECT_EQ(d.base, "base");
    EXPECT_EQ(d.other, "rich");
    EXPECT_NEAR(d.baseMedian, expected[i].baseMedian, 1e-9) << d.metric;
    EXPECT_NEAR(d.relative, expected[i].relative, 1e-9) << d.metric;
    EXPECT_NEAR(d.change, d.otherMedian - d.baseMedian, 1e-9) << d.metric;
  }

  // One configuration has nothing to compare with.
  EXPECT_TRUE(Summarize(FixtureRows({1, 2}), {"base"}, {1, 2}).differences.empty());
}

}  // namespace
}  // namespace app::simulate
