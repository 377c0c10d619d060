/*
 * Walks the boss offices one by one, finds the demand entry of each office's level, and reports a
 * missing entry, a list that is too short, or single amounts below 1.
 */
#include "game/balance/BossDemands.h"

#include <fmt/format.h>

namespace game {

void CheckBossDemands(const BalanceValues& values, const std::vector<BossDemandNeed>& needs,
                      FieldErrors& errors) {
  const auto& entries = values.levelManagerDemandAmountsEntriesHolder.managerDemandAmountsEntries;
  for (const BossDemandNeed& need : needs) {
    // An office without missions needs no amounts, so its level may be absent from the table.
    if (need.missions <= 0) continue;
    // entries.size() is no valid index and so stands for "not found".
    std::size_t at = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].level == need.level) {
        at = i;  // the first entry of a level wins
        break;
      }
    if (at == entries.size()) {
      errors.Fail("managerDemandAmountsEntries",
                  fmt::format("no entry for level {}, whose boss office ({}) sets {} missions",
                              need.level, need.where, need.missions));
      continue;
    }
    const std::vector<int>& amounts = entries[at].managerDemandAmounts;
    const std::string path =
        JoinPath(IndexPath("managerDemandAmountsEntries", at), "managerDemandAmounts");
    if (static_cast<int>(amounts.size()) < need.missions) {
      errors.Fail(path, fmt::format("{} amounts for level {}, whose boss office ({}) sets {} "
                                    "missions",
                                    amounts.size(), need.level, need.where, need.missions));
      continue;
    }
    // Amounts past the mission count are not looked at: with 3 missions, {5, 0, 4, 0} reports
    // index 1 only.
    for (int i = 0; i < need.missions; ++i)
      if (amounts[static_cast<std::size_t>(i)] < 1)
        errors.Fail(IndexPath(path, static_cast<std::size_t>(i)),
                    fmt::format("{} clothes: a mission wants at least 1 (level {}, {})",
                                amounts[static_cast<std::size_t>(i)], need.level, need.where));
  }
}

}  // namespace game
