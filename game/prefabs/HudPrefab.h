// The in-game HUD: a canvas holding the floating joystick under everything (a press anywhere
// starts it; beside the game panel, so it outlives the panel being hidden by a full panel)
// and the game panel, which spans the screen; its widgets sit inside
// the screen's safe area: the money counter at the top, the haptics switch at the top right,
// the warning texts, the drag-to-move hint and the boss's mission area. Nothing but the
// haptics switch catches presses, so the joystick gets the rest. (The frame-time counter is
// the window's own: it alone knows the real frame time.)
//
// The level transition is a canvas of its own above every other: a full-screen black image
// that fades in and out between levels and catches presses while it is up.
//
// Both belong with the managers that survive level loads: they are built once at boot and
// the avatar of each level finds the joystick when it starts.
#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class GamePanel;
class LevelTransitionPanel;

struct HudPrefab {
  // The boss's mission widgets, one per mission id: a level with more boss boxes is refused
  // when it is read.
  static constexpr int kMissionWidgets = 4;
  static constexpr float kMissionWidgetStep = 108.0f;

  // Returns the canvas's object; the game panel is below it, switched on.
  static engine::GameObject* Build();
  // The transition's canvas, switched off until a fade starts; `gamePanel` is the panel its
  // fade-out brings back (may be null).
  static LevelTransitionPanel* BuildTransitionPanel(GamePanel* gamePanel);
};

}  // namespace game
