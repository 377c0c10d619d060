/*
 * Keeps delegates in a list and calls them in order, with EndFrame making the given world current
 * first.
 */
#include "engine/time/FrameEnd.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void FrameEnd::Add(Delegate<> hook) {
  _hooks.push_back(std::move(hook));
}

void FrameEnd::Remove(const Delegate<>& hook) {
  auto it = std::find(_hooks.begin(), _hooks.end(), hook);
  // Erases one match only: a hook added twice still runs once per frame after a single Remove.
  if (it != _hooks.end()) _hooks.erase(it);
}

void FrameEnd::Run() {
  std::erase_if(_hooks, [](const Delegate<>& hook) { return !hook.TargetAlive(); });
  // Iterates a copy, since a hook calling Add or Remove would invalidate iterators into _hooks.
  const std::vector<Delegate<>> hooks = _hooks;
  for (const Delegate<>& hook : hooks) hook();
}

void EndFrame(World& world) {
  FrameEnd* hooks = world.FindSystem<FrameEnd>();
  if (!hooks) return;
  CurrentWorld scope(world);  // a hook reaching for its managers finds its own world's
  hooks->Run();
}

}  // namespace engine
