/*
 * Puts a loaded mission list back into the shape where index and id agree, and describes what it
 * changed. Ids [2, 0, 0, -1] become 0, 1, 2: -1 and the second 0 are dropped, and mission 1 is
 * new.
 */
#include "game/persistence/BossMission.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

std::string RepairBossMissions(std::vector<BossMission>& missions) {
  bool inOrder = true;
  for (std::size_t i = 0; i < missions.size(); ++i)
    if (missions[i].id != static_cast<int>(i)) inOrder = false;
  if (inOrder) return {};

  std::vector<std::string> problems;
  std::vector<BossMission> sorted;
  for (const BossMission& m : missions)
    if (m.id < 0)
      problems.push_back(fmt::format("id {} dropped", m.id));
    else
      sorted.push_back(m);
  // Stable: of two entries with one id, the first saved is kept.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const BossMission& a, const BossMission& b) { return a.id < b.id; });
  std::vector<BossMission> repaired;
  for (const BossMission& m : sorted) {
    if (!repaired.empty() && repaired.back().id == m.id) {
      problems.push_back(fmt::format("a second mission {} dropped", m.id));
      continue;
    }
    // The size of the repaired list is the next id due. With 0 stored and 2 next, one filler takes
    // index 1, so 2 lands on index 2.
    while (static_cast<int>(repaired.size()) < m.id) {
      BossMission filler;
      filler.id = static_cast<int>(repaired.size());
      problems.push_back(fmt::format("mission {} missing, started afresh", filler.id));
      repaired.push_back(filler);
    }
    repaired.push_back(m);
  }
  // The ids are collected before the list is replaced, so the message shows the saved order.
  std::vector<int> ids;
  for (const BossMission& m : missions) ids.push_back(m.id);
  missions = std::move(repaired);
  std::string why = fmt::format("saved in the order of ids [{}]", fmt::join(ids, ", "));
  if (!problems.empty()) why += fmt::format(" ({})", fmt::join(problems, "; "));
  return why;
}

}  // namespace game
