/*
 * Writes the rows gathered from simulation runs as three CSV tables, a header first and then one
 * line per row in the order the rows are held. Text cells pass through CsvField, while numbers go
 * out directly. Header and values are matched by position alone, so a new column needs its name
 * and its value at the same place in both.
 */
#include "app/simulate/SimulateCsv.h"

#include <fmt/format.h>

namespace app::simulate {

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    // A quote inside the text is doubled: 5" comes out as "5""".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

void WriteRunsCsv(const RunRows& rows, const LevelRange& range, std::ostream& out) {
  out << "config,seed,status,reason";
  // Both ends count: first 1 and last 3 give three columns.
  for (int l = range.first; l <= range.last; ++l) out << ",level_" << l << "_seconds";
  out << ",played_seconds,money_earned,money_spent,money_end,customers_served,idle_seconds,"
         "stuck_seconds,interstitials_shown,rewarded_shown,banners_shown,ad_revenue,"
         "upgrades_bought,workers_hired,offers_taken,folder\n";
  for (const RunRow& r : rows.runs) {
    out << CsvField(r.config) << ',' << r.seed << ',' << (r.ok ? "ok" : "failed") << ','
        << CsvField(r.reason);
    // An absent time leaves an empty cell, distinct from 0.000. Each row needs one entry per level
    // of `range`, or the later cells shift under wrong headers.
    for (const auto& s : r.levelSeconds) out << ',' << (s ? fmt::format("{:.3f}", *s) : "");
    // Ad revenue gets six decimals: 0.0004 would show as 0.000 with three.
    out << fmt::format(",{:.3f},{},{},{},{},{:.3f},{:.3f},{},{},{},{:.6f},{},{},{},",
                       r.playedSeconds, r.moneyEarned, r.moneySpent, r.moneyEnd, r.customersServed,
                       r.idleSeconds, r.stuckSeconds, r.interstitialsShown, r.rewardedShown,
                       r.bannersShown, r.adRevenue, r.upgradesBought, r.workersHired, r.offersTaken)
        << CsvField(r.folder) << '\n';
  }
}

void WriteUnlocksCsv(const RunRows& rows, std::ostream& out) {
  out << "config,seed,level,object,level_seconds,run_seconds,money\n";
  for (const UnlockRow& u : rows.unlocks)
    out << CsvField(u.config) << ',' << u.seed << ',' << u.level << ',' << CsvField(u.object)
        << fmt::format(",{:.3f},{:.3f},{}\n", u.levelTime, u.runTime, u.money);
}

void WriteMoneyCsv(const RunRows& rows, std::ostream& out) {
  out << "config,seed,seconds,money\n";
  for (const MoneyPoint& p : rows.money)
    out << CsvField(p.config) << ',' << p.seed << fmt::format(",{:.3f},{}\n", p.time, p.money);
}

}  // namespace app::simulate
