// The debug options panel: option containers register here, and the panel shows each
// container's operations as buttons (and its toggles as check boxes). The desktop draws
// an ImGui window over the game; tests call the operations directly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DebugOption {
  std::string name;                // the button's text, e.g. "GameSpeed2"
  std::function<void()> invoke;    // runs on the main thread, between frames' steps
  bool needsConfirmation = false;  // destructive: the panel asks first
};

struct DebugToggle {
  std::string name;
  std::function<bool()> get;
  std::function<void(bool)> set;
};

class DebugOptionsContainer {
 public:
  virtual ~DebugOptionsContainer() = default;
  virtual std::string Title() const = 0;
  virtual std::vector<DebugOption> Options() = 0;
  virtual std::vector<DebugToggle> Toggles() { return {}; }
};

class DebugPanel {
 public:
  virtual ~DebugPanel() = default;
  // The panel keeps the container for the run (or until Unregister).
  virtual void Register(std::shared_ptr<DebugOptionsContainer> container) {
    _containers.push_back(std::move(container));
  }
  virtual void Unregister(const DebugOptionsContainer* container) {
    std::erase_if(_containers, [container](const auto& c) { return c.get() == container; });
  }
  const std::vector<std::shared_ptr<DebugOptionsContainer>>& Containers() const {
    return _containers;
  }
  // Asked by the front-end: draw the panel this run.
  bool requested = false;

 private:
  std::vector<std::shared_ptr<DebugOptionsContainer>> _containers;
};

}  // namespace engine
