// Routes the frame's input to the screen interface, once a frame before the world's step
// (FrameLoop calls Process):
//   1. lays the interface out (UiTree) for this frame's screen, when the frame's input needs
//      it (below),
//   2. finds the topmost element that catches presses under the pointer,
//   3. every switched-on joystick reads the pointer, keys and stick itself; a press that
//      landed on an element above it (a button) does not start it,
//   4. a button clicks when the pointer goes up over the button it went down on,
//   5. while navigation is switched on and a gamepad is connected, the d-pad or the left
//      stick moves a selection among the interactable buttons of the top-most canvas, and
//      the South button (A) presses the selected one.
// Click handlers run last, so whatever they switch off or destroy is not touched again
// here; destroys stay deferred to the end of the world's step.
//
// Only a press, a release or gamepad navigation reads the layout, so a frame without them
// (most frames: nobody touching the screen, a finger held on the joystick, a headless run)
// lays nothing out. Its layout is made when first asked for (Entries, EntryOf,
// PointerOverUi) and is then the interface as it stands at that moment: asked for between
// frames, as the bot does, that is what the next frame's events would find.
#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Button;
class InputState;
class World;

class EventSystem : public WorldSystem {
 public:
  static EventSystem& Current();

  // Every counted press of any button of the world (after the button's own listeners): the
  // one place a press is heard (a click sound) without listening to each button.
  ClickEvent anyButtonPressed;

  void Process(const InputState& input);

  // This frame's press landed on an element that catches presses (not a joystick area).
  bool PressTaken() const { return _pressTaken; }
  // The pointer (where it was at the last Process) is over an element that catches presses
  // (not a joystick area).
  bool PointerOverUi() const;
  // The layout of the last Process, or made when first asked for after it (see above; to
  // draw, use FrameLoop::UiDrawList, laid out after the step).
  const std::vector<UiTree::Entry>& Entries() const;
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
  // Lays out the interface of the last Process if it was left for later.
  void LayOutIfDue() const;
  // The hit test of the last Process's pointer, once laid out.
  void FindHover() const;
  void ReadJoysticks(const InputState& input);
  void DeliverClick(const InputState& input, GameObject* hoverObject);
  void Navigate(const InputState& input);

  // Laid out on demand: mutable so that the const readers can make the layout they read.
  mutable std::vector<UiTree::Entry> _entries;
  mutable bool _layoutDue = false;
  mutable bool _hoverDue = false;
  mutable bool _pointerOverUi = false;
  // What the left-for-later layout is made of: the world and screen of the last Process and
  // where its pointer was.
  World* _world = nullptr;
  glm::vec2 _screenSize{0.0f};
  glm::vec2 _pointer{0.0f};
  ObjectRef<Button> _pressedButton;
  ObjectRef<Button> _selected;
  bool _navigationActive = false;
  bool _navigationStick = true;
  // The stick must come back to the middle before it moves the selection again.
  bool _stickHeld = false;
  bool _pressTaken = false;
};

}  // namespace engine
