/*
 * Keeps each text listed in its registry only while enabled.
 */
#include "engine/render/WorldText.h"

#include "engine/scene/Registry.h"

namespace engine {

void WorldText::OnEnable() {
  Enlist(*this);
}

void WorldText::OnDisable() {
  Leave(*this);
}

}  // namespace engine
