// The prices of the levels' unlock pads in the balance tables, and the check that every pad
// the content places finds one it can be paid with. A pad without a price is refused when
// its level loads (an empty floor), and a price of 0 or below can never be paid (below 0 it
// also breaks the clamps of the pad's arithmetic), so the configured tables are checked at
// boot against every level and a remote table is checked before it replaces one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/balance/BalanceValues.h"
#include "game/content/JsonReader.h"
#include "game/core/Enums.h"

namespace game {

// One unlock pad a level file places.
struct PricedPad {
  Enums::UnlockType unlockType = Enums::UnlockType::Model;
  Enums::ObjectName objectName = Enums::ObjectName::Model1;
  int level = 1;      // the upgrades level of its scene: the tables' `level`
  std::string where;  // "content/levels/level-1.json: objects[6]", for messages
};

// The price of such a pad in the tables of `values`: the list entry of its object's index in
// its kind on its level (a room's pad: the room's entry), or nothing.
std::optional<int> PadPrice(const BalanceValues& values, Enums::UnlockType unlockType,
                            Enums::ObjectName objectName, int level);

// The balance key whose table prices pads of a kind ("levelSewingMachineCostsEntriesHolder").
std::string_view PriceTableKey(Enums::UnlockType unlockType);

// Reports to `errors` (the field path in the balance, and why) every price below 1 in the
// tables and every pad of `pads` that finds no price. With `only`, just the table of that
// kind and its pads are looked at, and the paths start inside that table (as a remote value
// of the table is written).
void CheckPadPrices(const BalanceValues& values, const std::vector<PricedPad>& pads,
                    FieldErrors& errors, std::optional<Enums::UnlockType> only = std::nullopt);

}  // namespace game
