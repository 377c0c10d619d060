/*
 * Looks up what an unlock pad costs on a level and checks that the balance tables can price the
 * pads. Models, sewing machines and ropes have a list of prices per level, indexed by the object's
 * place in its kind, while the two upgrade rooms have a single price per level. The check first
 * goes through the tables for prices below 1, then asks PadPrice for each pad, so it finds a price
 * by the same route as any other caller. Problems are gathered in the caller's FieldErrors.
 */
#include "game/balance/PadPrices.h"

#include <fmt/format.h>

#include "game/core/EnumNames.h"

namespace game {

namespace {

using Enums::UnlockType;

// CheckPadPrices walks this list, so a kind left out here would have its table's prices unchecked,
// and its order is the order in which the tables are checked.
constexpr UnlockType kKinds[] = {UnlockType::Model, UnlockType::SewingMachine, UnlockType::Rope,
                                 UnlockType::PlayerUpgrade, UnlockType::WorkerUpgrade};

// The list of a per-level table: its path parts and where it is in `values`.
template <typename Entry>
void CheckLists(const std::vector<Entry>& entries, std::string_view holder,
                std::string_view entriesKey, std::string_view listKey,
                std::vector<int> Entry::*list, FieldErrors& errors) {
  // The member pointer lets one loop serve three entry types. With a holder path given, a 0 as the
  // first price of the second rope entry is reported under a path like
  // "levelRopeCostsEntriesHolder.ropeCostsEntries[1].ropeCosts[0]".
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const std::vector<int>& prices = entries[e].*list;
    for (std::size_t i = 0; i < prices.size(); ++i)
      if (prices[i] < 1)
        errors.Fail(IndexPath(JoinPath(IndexPath(JoinPath(holder, entriesKey), e), listKey), i),
                    fmt::format("a price must be at least 1, not {} (a pad of 0 or less can "
                                "never be paid)",
                                prices[i]));
  }
}

void CheckRooms(const LevelRoomCostsEntriesHolder& rooms, std::string_view holder,
                FieldErrors& errors) {
  for (std::size_t e = 0; e < rooms.roomCostsEntries.size(); ++e)
    if (const int price = rooms.roomCostsEntries[e].roomCost; price < 1)
      errors.Fail(JoinPath(IndexPath(JoinPath(holder, "roomCostsEntries"), e), "roomCost"),
                  fmt::format("a price must be at least 1, not {} (a pad of 0 or less can "
                              "never be paid)",
                              price));
}

// `key`: the path of the table itself (empty: the paths start inside it).
void CheckTable(const BalanceValues& v, UnlockType kind, std::string_view key,
                FieldErrors& errors) {
  // Both room kinds share one holder type, so they differ only in which table is passed on.
  switch (kind) {
    case UnlockType::Model:
      CheckLists(v.levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries, key,
                 "modelUnlockCostsEntries", "modelUnlockCosts",
                 &LevelModelUnlockCostsEntry::modelUnlockCosts, errors);
      break;
    case UnlockType::SewingMachine:
      CheckLists(v.levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries, key,
                 "sewingMachineCostsEntries", "sewingMachineCosts",
                 &LevelSewingMachineCostsEntry::sewingMachineCosts, errors);
      break;
    case UnlockType::Rope:
      CheckLists(v.levelRopeCostsEntriesHolder.ropeCostsEntries, key, "ropeCostsEntries",
                 "ropeCosts", &LevelRopeCostsEntry::ropeCosts, errors);
      break;
    case UnlockType::PlayerUpgrade:
      CheckRooms(v.levelStatsRoomCostsEntriesHolder, key, errors);
      break;
    case UnlockType::WorkerUpgrade:
      CheckRooms(v.levelHRRoomCostsEntriesHolder, key, errors);
      break;
  }
}

template <typename Entry>
std::optional<int> At(const std::vector<Entry>& entries, int level, std::vector<int> Entry::*list,
                      int index) {
  const std::vector<int>* prices = FindLevelList(entries, level, list);
  // A level without a list and an index outside it both give no price: with three prices, indexes
  // 0 to 2 are answered and 3 is not. The negative test comes before the cast to an unsigned type.
  if (!prices || index < 0 || static_cast<std::size_t>(index) >= prices->size())
    return std::nullopt;
  return (*prices)[static_cast<std::size_t>(index)];
}

std::optional<int> RoomCost(const LevelRoomCostsEntriesHolder& holder, int level) {
  // The first entry for the level decides; a later duplicate is never used as a price, though
  // CheckRooms still tests it.
  for (const auto& e : holder.roomCostsEntries)
    if (e.level == level) return e.roomCost;
  return std::nullopt;
}

}  // namespace

std::optional<int> PadPrice(const BalanceValues& v, UnlockType unlockType,
                            Enums::ObjectName objectName, int level) {
  // The index matters just for the three list kinds; a room's price depends on the level alone.
  const int index = ObjectIndexInKind(objectName);
  switch (unlockType) {
    case UnlockType::Model:
      return At(v.levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries, level,
                &LevelModelUnlockCostsEntry::modelUnlockCosts, index);
    case UnlockType::SewingMachine:
      return At(v.levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries, level,
                &LevelSewingMachineCostsEntry::sewingMachineCosts, index);
    case UnlockType::Rope:
      return At(v.levelRopeCostsEntriesHolder.ropeCostsEntries, level,
                &LevelRopeCostsEntry::ropeCosts, index);
    case UnlockType::PlayerUpgrade:
      return RoomCost(v.levelStatsRoomCostsEntriesHolder, level);
    case UnlockType::WorkerUpgrade:
      return RoomCost(v.levelHRRoomCostsEntriesHolder, level);
  }
  // Reached when the value matches none of the cases, which then counts as having no price.
  return std::nullopt;
}

std::string_view PriceTableKey(UnlockType unlockType) {
  switch (unlockType) {
    case UnlockType::Model:
      return "levelModelUnlockCostEntriesHolder";
    case UnlockType::SewingMachine:
      return "levelSewingMachineCostsEntriesHolder";
    case UnlockType::Rope:
      return "levelRopeCostsEntriesHolder";
    case UnlockType::PlayerUpgrade:
      return "levelStatsRoomCostsEntriesHolder";
    case UnlockType::WorkerUpgrade:
      return "levelHRRoomCostsEntriesHolder";
  }
  return {};
}

void CheckPadPrices(const BalanceValues& values, const std::vector<PricedPad>& pads,
                    FieldErrors& errors, std::optional<UnlockType> only) {
  // With `only` set, paths start inside that one table, so the prefix is empty; otherwise the
  // table's key tells apart errors from different tables.
  const auto key = [&](UnlockType kind) {
    return only ? std::string() : std::string(PriceTableKey(kind));
  };
  for (const UnlockType kind : kKinds)
    if (!only || *only == kind) CheckTable(values, kind, key(kind), errors);
  for (const PricedPad& pad : pads) {
    if (only && *only != pad.unlockType) continue;
    // This tests whether a price exists, not its amount: a price of 0 passes here, having been
    // reported by CheckTable above.
    if (PadPrice(values, pad.unlockType, pad.objectName, pad.level)) continue;
    errors.Fail(key(pad.unlockType),
                fmt::format("no price on level {} for the {} pad \"{}\" ({})", pad.level,
                            EnumName(pad.unlockType), EnumName(pad.objectName), pad.where));
  }
}

}  // namespace game
