#include "engine/ui/EventSystem.h"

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

}  // namespace

EventSystem& EventSystem::Current() {
  return World::Current().GetSystem<EventSystem>();
}

const UiTree::Entry* EventSystem::EntryOf(const GameObject& object) const {
  for (const auto& e : _entries)
    if (e.object == &object) return &e;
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
    // A joystick without a laid-out rectangle takes presses anywhere on the screen.
    Rect area{0.0f, 0.0f, screen.x, screen.y};
    if (const UiTree::Entry* entry = EntryOf(joystick->gameObject())) area = entry->screenRect;
    joystick->ReadInput(input, area, _pressTaken);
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
  _entries = UiTree::Collect(input.ScreenSize());
  _pressTaken = false;

  int hover = HitTest(input.PointerPosition());
  GameObject* hoverObject =
      hover >= 0 ? _entries[static_cast<std::size_t>(hover)].object.Get() : nullptr;
  // A joystick's own area is the floor the interface sits on, not an element above it.
  bool overJoystick = hoverObject && hoverObject->GetComponentInParent<FloatingJoystick>();
  _pointerOverUi = hoverObject && !overJoystick;

  if (input.PointerPressed()) {
    _pressTaken = _pointerOverUi;
    _pressedButton = _pointerOverUi ? hoverObject->GetComponentInParent<Button>() : nullptr;
  }
  ReadJoysticks(input);
  if (input.PointerReleased()) DeliverClick(input, hoverObject);
}

}  // namespace engine
