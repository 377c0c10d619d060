#include "engine/ui/EventSystem.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/CurrentWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool CatchesPresses(const GameObject& go) {
  if (auto* image = go.GetComponent<Image>(); image && image->Enabled() && image->raycastTarget)
    return true;
  if (auto* text = go.GetComponent<Text>(); text && text->Enabled() && text->raycastTarget)
    return true;
  return go.GetComponent<Button>() != nullptr;
}

// The interactable buttons of the top-most canvas that has any, in layout order.
std::vector<const UiTree::Entry*> NavigableButtons(const std::vector<UiTree::Entry>& entries) {
  std::vector<const UiTree::Entry*> out;
  const Canvas* top = nullptr;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const GameObject* go = it->object.Get();
    const Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button || !button->Enabled() || !button->interactable || !it->interactable) continue;
    if (it->screenRect.width <= 0.0f || it->screenRect.height <= 0.0f) continue;
    if (!top) top = it->canvas.Get();
    if (it->canvas.Get() == top) out.insert(out.begin(), &*it);
  }
  return out;
}

glm::vec2 Centre(const Rect& r) {
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

EventSystem& EventSystem::Current() {
  return World::Current().GetSystem<EventSystem>();
}

const std::vector<UiTree::Entry>& EventSystem::Entries() const {
  LayOutIfDue();
  return _entries;
}

bool EventSystem::PointerOverUi() const {
  FindHover();
  return _pointerOverUi;
}

void EventSystem::LayOutIfDue() const {
  if (!_layoutDue) return;
  _layoutDue = false;
  // Made in the world of the Process it stands for, whichever is current now.
  CurrentWorld scope(*_world);
  UiTree::Collect(_screenSize, _entries);
}

void EventSystem::FindHover() const {
  if (!_hoverDue) return;
  LayOutIfDue();
  _hoverDue = false;
  const int hover = HitTest(_pointer);
  GameObject* hoverObject =
      hover >= 0 ? _entries[static_cast<std::size_t>(hover)].object.Get() : nullptr;
  // A joystick's own area is the floor the interface sits on, not an element above it.
  _pointerOverUi = hoverObject && !hoverObject->GetComponentInParent<FloatingJoystick>();
}

const UiTree::Entry* EventSystem::EntryOf(const GameObject& object) const {
  LayOutIfDue();
  // By handle: a live object's handle is never that of an entry whose object is gone.
  const ObjectHandle handle = object.Handle();
  for (const auto& e : _entries)
    if (e.object.Handle() == handle) return &e;
  return nullptr;
}

int EventSystem::HitTest(glm::vec2 point) const {
  for (int i = static_cast<int>(_entries.size()) - 1; i >= 0; --i) {
    const auto& e = _entries[static_cast<std::size_t>(i)];
    if (!e.blocksRaycasts || !e.screenRect.Contains(point)) continue;
    if (const GameObject* go = e.object.Get(); go && CatchesPresses(*go)) return i;
  }
  return -1;
}

void EventSystem::ReadJoysticks(const InputState& input) {
  const glm::vec2 screen = input.ScreenSize();
  for (FloatingJoystick* joystick : Registry<FloatingJoystick>::Current().Items()) {
    // A joystick without a laid-out rectangle takes presses anywhere on the screen. Only a
    // press reads the area, and only a press frame is laid out before this.
    Rect area{0.0f, 0.0f, screen.x, screen.y};
    if (input.PointerPressed())
      if (const UiTree::Entry* entry = EntryOf(joystick->gameObject())) area = entry->screenRect;
    joystick->ReadInput(input, area, _pressTaken, !_navigationActive);
  }
}

void EventSystem::DeliverClick(const InputState& input, GameObject* hoverObject) {
  Button* button = _pressedButton.Get();
  _pressedButton.Reset();
  if (!button || !button->IsActiveAndEnabled()) return;
  const UiTree::Entry* entry = EntryOf(button->gameObject());
  // Clicks count only when released over the button that was pressed, while the
  // interface above it lets it react.
  if (!entry || !entry->interactable || !entry->screenRect.Contains(input.PointerPosition()))
    return;
  if (hoverObject && hoverObject->GetComponentInParent<Button>() != button) return;
  button->Press();
}

void EventSystem::Process(const InputState& input) {
  _world = &World::Current();
  _screenSize = input.ScreenSize();
  _pointer = input.PointerPosition();
  _layoutDue = true;
  _hoverDue = true;
  _pressTaken = false;
  const bool navigating = _navigationActive && input.GamepadConnected();
  if (!input.PointerPressed() && !input.PointerReleased() && !navigating) {
    // Nothing this frame reads the layout: it is made only if someone asks for it.
    ReadJoysticks(input);
    return;
  }

  LayOutIfDue();
  const int hover = HitTest(_pointer);
  GameObject* hoverObject =
      hover >= 0 ? _entries[static_cast<std::size_t>(hover)].object.Get() : nullptr;
  // A joystick's own area is the floor the interface sits on, not an element above it.
  const bool overJoystick = hoverObject && hoverObject->GetComponentInParent<FloatingJoystick>();
  _pointerOverUi = hoverObject && !overJoystick;
  _hoverDue = false;

  if (input.PointerPressed()) {
    _pressTaken = _pointerOverUi;
    _pressedButton = _pointerOverUi ? hoverObject->GetComponentInParent<Button>() : nullptr;
  }
  if (_navigationActive && _navigationStick && input.GamepadConnected()) {
    // The stick and the d-pad belong to the pop-up's buttons now: the avatar stands still.
    for (FloatingJoystick* joystick : Registry<FloatingJoystick>::Current().Items())
      joystick->Release();
  } else {
    ReadJoysticks(input);
  }
  if (input.PointerReleased()) DeliverClick(input, hoverObject);
  if (_navigationActive) Navigate(input);
}

void EventSystem::SetNavigationActive(bool active, bool stickToo) {
  _navigationActive = active;
  _navigationStick = stickToo;
  if (!active) _selected.Reset();
  _stickHeld = false;
}

void EventSystem::Navigate(const InputState& input) {
  if (!input.GamepadConnected()) return;
  std::vector<const UiTree::Entry*> buttons = NavigableButtons(_entries);
  if (buttons.empty()) {
    _selected.Reset();
    return;
  }
  const UiTree::Entry* current = nullptr;
  for (const UiTree::Entry* e : buttons)
    if (e->object.Get() == (_selected.Get() ? &_selected.Get()->gameObject() : nullptr))
      current = e;
  if (!current) {
    // A new pop-up (or the selected button gone): start on its first button.
    current = buttons.front();
    _selected = current->object.Get()->GetComponent<Button>();
  }

  // One step per d-pad press or per push of the stick out of its middle.
  glm::vec2 step{0.0f};
  if (input.GamepadButtonPressed(GamepadButton::DPadUp)) step = {0.0f, 1.0f};
  if (input.GamepadButtonPressed(GamepadButton::DPadDown)) step = {0.0f, -1.0f};
  if (input.GamepadButtonPressed(GamepadButton::DPadLeft)) step = {-1.0f, 0.0f};
  if (input.GamepadButtonPressed(GamepadButton::DPadRight)) step = {1.0f, 0.0f};
  const glm::vec2 stick = _navigationStick ? input.GamepadLeftStick() : glm::vec2(0.0f);  // y up
  const float length = glm::length(stick);
  if (length < 0.3f) {
    _stickHeld = false;
  } else if (!_stickHeld && length > 0.6f) {
    _stickHeld = true;
    step = std::abs(stick.x) > std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                 : glm::vec2(0.0f, stick.y > 0 ? 1.0f : -1.0f);
  }
  if (step != glm::vec2(0.0f)) {
    // The nearest button whose centre lies that way, weighing sideways distance double.
    const glm::vec2 from = Centre(current->screenRect);
    const UiTree::Entry* best = nullptr;
    float bestScore = 0.0f;
    for (const UiTree::Entry* e : buttons) {
      if (e == current) continue;
      const glm::vec2 d = Centre(e->screenRect) - from;
      const float along = glm::dot(d, step);
      if (along <= 0.5f) continue;
      const float across = std::abs(d.x * step.y - d.y * step.x);
      const float score = along + 2.0f * across;
      if (!best || score < bestScore) {
        best = e;
        bestScore = score;
      }
    }
    if (best) {
      current = best;
      _selected = best->object.Get()->GetComponent<Button>();
    }
  }
  if (input.GamepadButtonPressed(GamepadButton::South)) {
    // The press may close the pop-up and destroy the button: it runs last.
    if (Button* button = _selected.Get()) button->Press();
  }
}

}  // namespace engine
