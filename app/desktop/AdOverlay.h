// The desktop's face of the simulated ad network. While a full-screen ad "plays" (the
// network's Presentation says so) a card covers the game: plainly a stand-in for an
// advertisement, drawn in the game's own look — a spool unwinding its yarn into a
// swinging T-shirt, "sponsored by" the simulated network — with a moving countdown, so it
// never reads as a crash or a frozen screen. The close button (top right) comes when the
// network allows it; a rewarded video may be left early, after a warning that its reward
// is lost. The game stands still meanwhile (the frame loop holds the world) and every
// press belongs to the card. A banner that shows is drawn as a slim strip in the UI
// manager's banner panel.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/UiTree.h"

struct ImFont;

namespace engine {
class AdMediation;
class InputState;
class World;
}  // namespace engine

namespace app {

class AdOverlay {
 public:
  // True while a full-screen ad covers the game (input goes to the card only).
  static bool Covers(engine::World& world);

  // The keys of a frame while the card covers the game: Escape, Enter and the pad's A or B
  // close the ad when allowed; on a rewarded video before its end the first of them asks
  // whether to give up the reward (Enter or A: keep watching; Escape or B: close).
  // True when the ad was closed this frame.
  bool HandleKeys(engine::World& world, engine::InputState& input);

  // Draws the card (ImGui, within a frame) when a full-screen ad shows; true when drawn.
  bool Draw(engine::World& world, ImFont* font, glm::vec2 displaySize);

  // Draws the banner into the banner panel's place when the banner shows and the panel is
  // on screen. `drawable` and `framebufferScale` turn UI pixels into ImGui's.
  static void DrawBanner(engine::World& world, const std::vector<engine::UiTree::Entry>& entries,
                         ImFont* font, glm::vec2 drawable, float framebufferScale);

 private:
  // Closes the ad, or asks first when that costs the reward.
  bool CloseOrAsk(engine::AdMediation& ads);

  bool _askingToLeave = false;  // "lose the reward?" is on screen
  bool _shown = false;          // the card was up last frame (its coming and going are logged)
};

}  // namespace app
