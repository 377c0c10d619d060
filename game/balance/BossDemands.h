// The boss's demand table against the levels that need it. A boss box looks up its level's
// entry of levelManagerDemandAmountsEntriesHolder and takes the amount at its mission id: a
// level with no entry, or fewer amounts than boxes, would leave a mission without a target
// (and an amount below 1 a mission complete before anything is delivered). So the configured
// table is checked at boot against every office of the levels, and a remote table is checked
// before it replaces the configured one.
#pragma once

#include <string>
#include <vector>

#include "game/balance/BalanceValues.h"
#include "game/content/JsonReader.h"

namespace game {

// An office a level places: how many missions its boxes count on.
struct BossDemandNeed {
  int level = 1;      // the upgrades level of its scene: the table's `level`
  int missions = 0;   // its boxes' ids run 0 … missions − 1
  std::string where;  // "content/levels/level-2.json: objects[17].fields.missions"
};

// Reports to `errors` every need the table of `values` does not meet, naming the table, the
// level and where the office stands; paths are the field's inside the table.
void CheckBossDemands(const BalanceValues& values, const std::vector<BossDemandNeed>& needs,
                      FieldErrors& errors);

}  // namespace game
