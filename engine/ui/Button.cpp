/*
 * Keeps click listeners in subscription order and turns a press into calls to them, first the
 * button's own, then the world-wide event.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ClickEvent::Handle ClickEvent::AddListener(std::function<void()> listener) {
  // Handles count up from 1 and are not reused after removal, so a stale one cannot remove a later
  // listener.
  Handle handle = _next++;
  _listeners.emplace_back(handle, std::move(listener));
  return handle;
}

void ClickEvent::RemoveListener(Handle handle) {
  std::erase_if(_listeners, [handle](const auto& entry) { return entry.first == handle; });
}

void ClickEvent::RemoveAllListeners() {
  _listeners.clear();
}

void ClickEvent::Invoke() const {
  // A copy, so a listener may unsubscribe itself (or others) while we walk the list.
  auto listeners = _listeners;
  for (const auto& [handle, listener] : listeners) {
    // Calling an empty std::function would throw.
    if (listener) listener();
  }
}

bool Button::Press() {
  if (!interactable) {
    onDisabledClick.Invoke();
    return false;
  }
  onClick.Invoke();
  // Without a current world the press still counts; only the shared event is skipped.
  if (World* world = World::TryCurrent()) world->GetSystem<EventSystem>().anyButtonPressed.Invoke();
  return true;
}

}  // namespace engine
