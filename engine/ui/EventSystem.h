// Routes the pointer to the screen interface: a press lands on the topmost element that
// catches presses; a button clicks when the pointer goes up over the button it went down
// on. Whoever drives the frame (the front-end, a test, the bot) calls Process once a frame
// after filling the input and before World::Step, so joysticks know whether a press was
// taken by a button above them.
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
  // The layout of the last Process.
  const std::vector<UiTree::Entry>& Entries() const { return _entries; }
  // The entry of `object` in the last layout, or none.
  const UiTree::Entry* EntryOf(const GameObject& object) const;

 private:
  // Index of the topmost press-catching entry under `point`, or -1.
  int HitTest(glm::vec2 point) const;

  std::vector<UiTree::Entry> _entries;
  ObjectRef<Button> _pressedButton;
  bool _pressTaken = false;
  bool _pointerOverUi = false;
};

}  // namespace engine
