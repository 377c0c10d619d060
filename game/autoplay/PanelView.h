// What an open upgrade panel or offer pop-up shows the player: its entries, the prices written
// on their buy buttons, whether a video button looks ready, and where each button stands on
// the screen in the last layout. Read like the floor: only what is on the screen, so the bot
// presses buttons where a finger would.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace game {

class PanelView {
 public:
  struct Entry {
    std::string name;  // as written on the entry
    UpgradeType type{};
    // The price on the buy button; none while the entry shows no buy button (max level, a
    // pop-up's offer).
    std::optional<int> price;
    // Where to press, while the button is shown and takes presses.
    std::optional<glm::vec2> buyAt;
    // The video button: shown, and its look says a video is ready.
    std::optional<glm::vec2> videoAt;
    bool videoReady = false;
    // A pop-up's "no thanks", where it takes presses.
    std::optional<glm::vec2> noThanksAt;
  };

  // Reads the top panel as it stands now.
  void Refresh();

  // An upgrade panel or offer pop-up is on top, with its content taking presses.
  bool open() const { return _open; }
  bool popup() const { return _popup; }
  const std::vector<Entry>& entries() const { return _entries; }

 private:
  bool _open = false;
  bool _popup = false;
  std::vector<Entry> _entries;
};

}  // namespace game
