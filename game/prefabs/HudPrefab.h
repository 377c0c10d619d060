// The in-game HUD: a canvas with the floating joystick over the whole screen (a press
// anywhere starts it) and the money counter at the top. Nothing on it catches presses, so
// the joystick gets them all. (The frame-time counter is the window's own: it alone knows
// the real frame time.)
//
// The HUD belongs with the managers that survive level loads (as the game panel does): it is
// built once at boot and the avatar of each level finds its joystick when it starts.
#pragma once

namespace engine {
class FloatingJoystick;
class GameObject;
}  // namespace engine

namespace game {

struct HudPrefab {
  // Returns the canvas's object.
  static engine::GameObject* Build();
};

}  // namespace game
