/*
 * Stores a world's single instances by slot, growing the table on first need.
 */
#include "engine/core/SingleInstanceTable.h"

#include "engine/scene/Component.h"

namespace engine {

void SingleInstanceTable::Set(std::size_t slot, Component* instance) {
  if (slot >= _slots.size()) _slots.resize(slot + 1);
  _slots[slot] = instance;
}

}  // namespace engine
