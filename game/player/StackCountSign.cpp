/*
 * Each late update compares the words for the stack's current count with the label and writes only
 * on a difference; with the stack or label missing, the last text stays.
 */
#include "game/player/StackCountSign.h"

#include "engine/render/WorldText.h"
#include "game/player/PlayerStackController.h"

namespace game {

std::string StackCountSign::Words(int count, int capacity) {
  if (count <= 0 || count >= capacity) return {};
  return std::to_string(count) + "/" + std::to_string(capacity);
}

void StackCountSign::LateUpdate() {
  const PlayerStackController* carrying = stack.Get();
  engine::WorldText* label = text.Get();
  if (!carrying || !label) return;
  std::string words = Words(carrying->StackCount(), carrying->Capacity());
  if (words != label->text) label->text = std::move(words);
}

}  // namespace game
