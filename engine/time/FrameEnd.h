// The end of a frame, as a hook point: what is added here runs once the frame's work is
// done — after the world's step (or in its place, in a paused frame or under a full-screen
// ad) and the UI draw list — so work that must see a frame's changes whole happens at one
// point, never halfway through a step of play (a save record stored once per frame).
//
// FrameLoop runs it at the end of every frame.
// World::Step runs it too right before a requested scene load replaces the scene: the
// frame's play is over by then, and a long build must not come between a step and its end.
//
//   world.GetSystem<engine::FrameEnd>().Add(engine::Delegate<>::Bind<&Saver::Store>(this));
#pragma once

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

class FrameEnd : public WorldSystem {
 public:
  // Hooks run in the order they were added; one bound to an engine object is skipped, and
  // dropped, once that object is gone.
  void Add(Delegate<> hook);
  void Remove(const Delegate<>& hook);
  // Runs every hook (a hook added or removed while they run takes effect from the next run).
  void Run();
  std::size_t HookCount() const { return _hooks.size(); }

 private:
  std::vector<Delegate<>> _hooks;
};

// Ends the frame of `world`: runs its end-of-frame hooks, if it has any.
void EndFrame(World& world);

}  // namespace engine
