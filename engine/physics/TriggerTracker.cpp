/*
 * Compares this step's overlapping pairs with the sorted list kept from the last step and turns
 * the differences into events. That kept list must stay sorted and free of duplicates, because
 * both the merge and the binary search depend on it.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

namespace engine {

void TriggerTracker::Update(std::vector<ShapePair> current, std::vector<TriggerEvent>& out) {
  std::sort(current.begin(), current.end());
  // A repeated pair would match once as Stay, then come out again as Enter.
  current.erase(std::unique(current.begin(), current.end()), current.end());

  // Both lists are sorted: one merge pass classifies every pair.
  std::vector<ShapePair> entered;
  std::vector<ShapePair> stayed;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < _pairs.size() || j < current.size()) {
    if (j == current.size() || (i < _pairs.size() && _pairs[i] < current[j])) {
      out.push_back({TriggerEvent::Kind::Exit, _pairs[i++]});
    } else if (i == _pairs.size() || current[j] < _pairs[i]) {
      entered.push_back(current[j++]);
    } else {
      stayed.push_back(current[j++]);
      ++i;
    }
  }
  for (const ShapePair& p : entered) out.push_back({TriggerEvent::Kind::Enter, p});
  for (const ShapePair& p : stayed) out.push_back({TriggerEvent::Kind::Stay, p});
  _pairs = std::move(current);
}

void TriggerTracker::Forget(ShapeId id) {
  // Erasing keeps the order. A forgotten pair that still overlaps enters again at the next Update.
  std::erase_if(_pairs, [id](const ShapePair& p) { return p.Contains(id); });
}

bool TriggerTracker::IsTouching(ShapePair pair) const {
  return std::binary_search(_pairs.begin(), _pairs.end(), pair);
}

}  // namespace engine
