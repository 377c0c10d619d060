// Routes the frame's input to the screen interface, once a frame before the world's step
// (FrameLoop calls Process):
//   1. lays the interface out (UiTree) for this frame's screen,
//   2. finds the topmost element that catches presses under the pointer,
//   3. every switched-on joystick reads the pointer, keys and stick itself; a press that
//      landed on an element above it (a button) does not start it,
//   4. a button clicks when the pointer goes up over the button it went down on,
//   5. while navigation is switched on and a gamepad is connected, the d-pad or the left
//      stick moves a selection among the interactable buttons of the top-most canvas, and
//      the South button (A) presses the selected one.
// Click handlers run last, so whatever they switch off or destroy is not touched again
// here; destroys stay deferred to the end of the world's step.
#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Button;
class InputState;

class EventSystem : public WorldSystem {
 public:
  static EventSystem& Current();

  void Process(const InputState& input);

  // This frame's press landed on an element that catches presses (not a joystick area).
  bool PressTaken() const { return _pressTaken; }
  // The pointer is over an element that catches presses (not a joystick area).
  bool PointerOverUi() const { return _pointerOverUi; }
  // The layout of the last Process (before the step: draw FrameLoop::UiDrawList instead,
  // laid out after it).
  const std::vector<UiTree::Entry>& Entries() const { return _entries; }
  // The entry of `object` in the last layout, or none.
  const UiTree::Entry* EntryOf(const GameObject& object) const;

  // Gamepad navigation of buttons. Off by default, so the stick steers the joystick; the game
  // switches it on while a pop-up is open. Switching it off drops the selection. Without
  // `stickToo` only the d-pad chooses and the stick keeps steering (a panel the player may
  // walk away from).
  void SetNavigationActive(bool active, bool stickToo = true);
  bool NavigationUsesStick() const { return _navigationStick; }
  bool NavigationActive() const { return _navigationActive; }
  // The button the gamepad has selected (drawn highlighted), or null.
  Button* SelectedButton() const { return _selected.Get(); }

 private:
  // Index of the topmost press-catching entry under `point`, or -1.
  int HitTest(glm::vec2 point) const;
  void ReadJoysticks(const InputState& input);
  void DeliverClick(const InputState& input, GameObject* hoverObject);
  void Navigate(const InputState& input);

  std::vector<UiTree::Entry> _entries;
  ObjectRef<Button> _pressedButton;
  ObjectRef<Button> _selected;
  bool _navigationActive = false;
  bool _navigationStick = true;
  // The stick must come back to the middle before it moves the selection again.
  bool _stickHeld = false;
  bool _pressTaken = false;
  bool _pointerOverUi = false;
};

}  // namespace engine
