/*
 * Turns one run's JSON report into table rows, mostly by subtracting running totals sampled at two
 * moments. AddRunRows hands a report that is a JSON object to FillRows, which takes the level ends
 * from the timeline, loads the samples through ReadSamples and picks the two to compare with
 * SampleAt. The unlocks and money points gather in a scratch RunRows first, so a report that
 * throws halfway leaves just a failed row behind. Append and Sort work on the gathered lists,
 * whose order otherwise follows the order of the calls.
 */
#include "app/simulate/RunRows.h"

#include <algorithm>
#include <map>

namespace app::simulate {

namespace {

using json = nlohmann::json;

// The cumulative totals of one report sample.
struct Totals {
  double time = 0.0;
  int levelCounter = 0;
  // The balance at that moment, which can fall, unlike the running totals; FillRows copies it
  // where it subtracts those.
  int money = 0;
  long earned = 0, spent = 0;
  int served = 0;
  double idle = 0.0, stuck = 0.0;
  int interstitials = 0, rewarded = 0, banners = 0;
  double revenue = 0.0;
  int upgrades = 0, workers = 0, offers = 0;
};

// A column of the samples by name; 0 when the report has no such column (an older game).
struct Columns {
  std::map<std::string, std::size_t> index;
  double Get(const json& row, const char* name) const {
    const auto it = index.find(name);
    // A row shorter than the column list also reads as 0. A cell holding null or text throws
    // instead, and AddRunRows turns that into a failed row.
    if (it == index.end() || it->second >= row.size()) return 0.0;
    return row[it->second].get<double>();
  }
};

std::vector<Totals> ReadSamples(const json& samples) {
  Columns c;
  const json& names = samples.at("columns");
  // Cells are found by column name, so the report may order its columns freely; a name listed
  // twice keeps its last position.
  for (std::size_t i = 0; i < names.size(); ++i) c.index[names[i].get<std::string>()] = i;
  std::vector<Totals> out;
  for (const json& row : samples.at("rows")) {
    Totals t;
    t.time = c.Get(row, "time");
    t.levelCounter = static_cast<int>(c.Get(row, "levelCounter"));
    t.money = static_cast<int>(c.Get(row, "money"));
    t.earned = static_cast<long>(c.Get(row, "moneyEarned"));
    t.spent = static_cast<long>(c.Get(row, "moneySpent"));
    t.served = static_cast<int>(c.Get(row, "customersServed"));
    t.idle = c.Get(row, "idleSeconds");
    t.stuck = c.Get(row, "stuckSeconds");
    t.interstitials = static_cast<int>(c.Get(row, "interstitialsShown"));
    t.rewarded = static_cast<int>(c.Get(row, "rewardedShown"));
    t.banners = static_cast<int>(c.Get(row, "bannersShown"));
    t.revenue = c.Get(row, "adRevenue");
    t.upgrades = static_cast<int>(c.Get(row, "upgradesBought"));
    t.workers = static_cast<int>(c.Get(row, "workersHired"));
    t.offers = static_cast<int>(c.Get(row, "offersTaken"));
    out.push_back(t);
  }
  return out;
}

// The first sample at or after `time` (the last one when none is).
const Totals* SampleAt(const std::vector<Totals>& samples, double time) {
  // Relies on the samples being in rising time. With samples at 90 and 105, a time of 100 picks
  // the one at 105 and a time of 200 falls back to it as well.
  for (const Totals& s : samples)
    if (s.time >= time) return &s;
  return samples.empty() ? nullptr : &samples.back();
}

void FillRows(const json& report, const LevelRange& range, RunRow& row, RunRows& out) {
  // When each level (by its level counter, 0 = the first in the order) ended.
  std::map<int, double> endOf;
  const json& timeline = report.at("timeline");
  // emplace keeps the first end when a counter is listed twice.
  for (const json& e : timeline.at("levelEnds"))
    endOf.emplace(e.at("levelCounter").get<int>(), e.at("time").get<double>());
  // A level starts when the one before it ends, and the first starts at 0. Empty means the level
  // before never ended, so this one was not reached.
  const auto startOfCounter = [&](int counter) -> std::optional<double> {
    if (counter <= 0) return 0.0;
    const auto it = endOf.find(counter - 1);
    return it == endOf.end() ? std::nullopt : std::optional<double>(it->second);
  };

  row.levelSeconds.assign(static_cast<std::size_t>(range.Count()), std::nullopt);
  // Levels count from 1 and level counters from 0, hence the `level - 1`. With ends {0: 100, 1:
  // 250} and the range 2-3, level 2 took 250 - 100 = 150 seconds, while level 3 has a start but no
  // end and stays empty.
  for (int level = range.first; level <= range.last; ++level) {
    const auto start = startOfCounter(level - 1);
    const auto end = endOf.find(level - 1);
    if (start && end != endOf.end())
      row.levelSeconds[static_cast<std::size_t>(level - range.first)] = end->second - *start;
  }

  const auto start = startOfCounter(range.first - 1);
  if (!start) return;  // the run never reached the range: nothing of it to count
  const std::vector<Totals> samples =
      report.contains("samples") ? ReadSamples(report.at("samples")) : std::vector<Totals>{};
  // A run that stopped inside the range is measured up to its last game second. If level 2 began
  // at 100, the range's last level has no end and gameTime is 300, playedSeconds is 200.
  const auto endIt = endOf.find(range.last - 1);
  const double endTime =
      endIt != endOf.end() ? endIt->second : report.at("run").at("gameTime").get<double>();
  // The totals count from the start of the run, so the range's share is the difference of two
  // samples: 500 earned at its start and 1300 at its end give 800. Both pointers are null when
  // there are no samples, and the totals then stay 0.
  const Totals* a = SampleAt(samples, *start);
  const Totals* b = SampleAt(samples, endTime);
  row.playedSeconds = endTime - *start;
  if (a && b) {
    row.moneyEarned = b->earned - a->earned;
    row.moneySpent = b->spent - a->spent;
    row.moneyEnd = b->money;
    row.customersServed = b->served - a->served;
    row.idleSeconds = b->idle - a->idle;
    row.stuckSeconds = b->stuck - a->stuck;
    row.interstitialsShown = b->interstitials - a->interstitials;
    row.rewardedShown = b->rewarded - a->rewarded;
    row.bannersShown = b->banners - a->banners;
    row.adRevenue = b->revenue - a->revenue;
    row.upgradesBought = b->upgrades - a->upgrades;
    row.workersHired = b->workers - a->workers;
    row.offersTaken = b->offers - a->offers;
    // Both pointers lie in the same vector, with `a` not after `b` as long as the range's end is
    // not before its start; both samples are included.
    for (const Totals* s = a; s <= b; ++s)
      out.money.push_back({row.config, row.seed, s->time - *start, s->money});
  }

  for (const json& u : timeline.at("unlocks")) {
    const int counter = u.at("levelCounter").get<int>();
    // The range's bounds in level counters: for levels 2-3, counters 1 and 2 pass. A pad paid at
    // 130 in level 2, which began at 100, gets levelTime 30 and runTime 130.
    if (counter < range.first - 1 || counter > range.last - 1) continue;
    const double time = u.at("time").get<double>();
    const double levelStart = startOfCounter(counter).value_or(0.0);
    out.unlocks.push_back({row.config, row.seed, counter + 1, u.at("object").get<std::string>(),
                           time - levelStart, time, u.value("money", 0)});
  }
}

}  // namespace

// Moves the strings out of `other`, whose elements are not to be read afterwards. The lists are
// joined end to end, so Sort has to follow if the order matters.
void RunRows::Append(RunRows&& other) {
  runs.insert(runs.end(), std::make_move_iterator(other.runs.begin()),
              std::make_move_iterator(other.runs.end()));
  unlocks.insert(unlocks.end(), std::make_move_iterator(other.unlocks.begin()),
                 std::make_move_iterator(other.unlocks.end()));
  money.insert(money.end(), std::make_move_iterator(other.money.begin()),
               std::make_move_iterator(other.money.end()));
}

void RunRows::Sort(const std::vector<std::string>& configs) {
  // A name that is not in `configs` ranks as configs.size(), after the known ones; such names are
  // then ordered alphabetically, so that their runs do not mix.
  const auto rank = [&](const std::string& c) {
    return std::find(configs.begin(), configs.end(), c) - configs.begin();
  };
  // Stable: a run's unlocks and money points keep their order in time.
  const auto byRun = [&](const auto& x, const auto& y) {
    const auto rx = rank(x.config), ry = rank(y.config);
    if (rx != ry) return rx < ry;
    if (x.config != y.config) return x.config < y.config;
    return x.seed < y.seed;
  };
  std::stable_sort(runs.begin(), runs.end(), byRun);
  std::stable_sort(unlocks.begin(), unlocks.end(), byRun);
  std::stable_sort(money.begin(), money.end(), byRun);
}

void AddRunRows(const json& report, const std::string& config, std::uint64_t seed,
                const LevelRange& range, bool ok, std::string reason, RunRows& out) {
  RunRow row;
  row.config = config;
  row.seed = seed;
  row.ok = ok;
  row.reason = std::move(reason);
  // Sized before the report is looked at, so that a run without a report still has one empty entry
  // per level.
  row.levelSeconds.assign(static_cast<std::size_t>(range.Count()), std::nullopt);
  if (report.is_object()) {
    RunRows rows;
    try {
      FillRows(report, range, row, rows);
      out.unlocks.insert(out.unlocks.end(), rows.unlocks.begin(), rows.unlocks.end());
      out.money.insert(out.money.end(), rows.money.begin(), rows.money.end());
    } catch (const json::exception& e) {
      // FillRows may have filled part of the row before it threw, so the row starts again from its
      // defaults, with `ok` false.
      row = RunRow{};
      row.config = config;
      row.seed = seed;
      row.reason = std::string("its report cannot be read: ") + e.what();
      row.levelSeconds.assign(static_cast<std::size_t>(range.Count()), std::nullopt);
    }
  } else if (row.ok) {
    // A run that had already failed keeps its own reason, which says more than the missing report.
    row.ok = false;
    row.reason = "it wrote no report";
  }
  // A run that ended well but left a level of the range unfinished did not finish.
  if (row.ok)
    for (const auto& s : row.levelSeconds)
      if (!s) {
        row.ok = false;
        row.reason = "it did not finish every level of the range";
        break;
      }
  // The run's row goes in last, whether it finished or failed; RunSimulate reads it back with
  // runs.back().
  out.runs.push_back(std::move(row));
}

}  // namespace app::simulate
