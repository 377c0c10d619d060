// A pressable UI element. Listeners subscribe to `onClick` and keep the handle to
// unsubscribe (components subscribe when enabled and unsubscribe when disabled).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// A list of parameterless listeners.
class ClickEvent {
 public:
  using Handle = std::uint64_t;

  Handle AddListener(std::function<void()> listener);
  // Unknown or already removed handles are ignored.
  void RemoveListener(Handle handle);
  void RemoveAllListeners();
  std::size_t ListenerCount() const { return _listeners.size(); }
  // Calls every listener in subscription order. Listeners added or removed by a listener
  // take effect from the next Invoke.
  void Invoke() const;

 private:
  std::vector<std::pair<Handle, std::function<void()>>> _listeners;
  Handle _next = 1;
};

class Button : public Component {
 public:
  bool interactable = true;
  ClickEvent onClick;
  // A click while not interactable (a greyed-out button), for a "why not" message.
  ClickEvent onDisabledClick;

  // A click from the player: when not interactable, only onDisabledClick hears it. Returns
  // whether it counted.
  bool Press();
};

}  // namespace engine
