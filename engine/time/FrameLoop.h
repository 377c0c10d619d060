// Runs one frame of a world in the one order every driver uses — the desktop window, the
// headless runner, benchmarks and tests:
//   1. input begins: last frame's presses and releases are cleared,
//   2. the caller fills this frame's input (window events, a walk script, a test),
//   3. the ad network advances by real time and delivers its events,
//   4. UI events: the interface is laid out, joysticks read the pointer, keys and stick
//      themselves, buttons click (EventSystem::Process); then the world steps (World::Step),
//      unless the loop is paused. While a full-screen ad covers the game neither runs: the
//      game stands still and the ad has the input,
//   5. the UI draw list is laid out from what is left after the step (destroys done), when
//      it is first asked for after the frame: a run that draws nothing (headless) lays out
//      nothing for drawing,
//   6. the end-of-frame hooks run (FrameEnd): the frame's changes are complete.
//
//   engine::FrameLoop loop(world);
//   loop.RunFrame(1.0f / 60.0f, [&](engine::InputState& in) { in.KeyDown(engine::Key::W); });
//   draw(loop.UiDrawList());
//
// The whole frame, the caller's input included, runs with the loop's world current (the
// previous one comes back after), so loops of two worlds can run frames in turn.
//
// Nothing else drives a frame (World::Step is private to this class): a driver that stepped
// the world itself would miss the joysticks and the clicks, or draw a list laid out before
// objects were freed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/CurrentWorld.h"
#include "engine/input/InputState.h"
#include "engine/ui/UiTree.h"

namespace engine {

class EventSystem;
class Services;
class World;

class FrameLoop {
 public:
  explicit FrameLoop(World& world);

  // One frame that took `realDeltaSeconds`; `fillInput(InputState&)` writes its input.
  template <typename FillInput>
  void RunFrame(float realDeltaSeconds, FillInput&& fillInput) {
    CurrentWorld scope(*_world);
    fillInput(BeginFrame());
    EndFrame(realDeltaSeconds);
  }
  // One frame with no new input (held keys, pointers and sticks stay held).
  void RunFrame(float realDeltaSeconds) {
    CurrentWorld scope(*_world);
    BeginFrame();
    EndFrame(realDeltaSeconds);
  }
  // `frames` frames of `realDeltaSeconds` each, with no new input.
  void RunFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);

  // Paused frames still take input and deliver UI events (a pause overlay's buttons work),
  // but the world does not step: no game time passes, nothing updates.
  void SetPaused(bool paused) { _paused = paused; }
  bool Paused() const { return _paused; }
  // While a front-end overlay holds the input (a dialog over the game), the UI gets no
  // events, as under a full-screen ad: the game's buttons and joysticks stay idle.
  void SetOverlayHasInput(bool has) { _overlayHasInput = has; }

  // The screen interface as it stands after the last frame's step, in drawing order (laid out
  // on the first call after a frame; ask right after the frame, before changing anything).
  const std::vector<UiTree::Entry>& UiDrawList() const;
  // Frames run by this loop (paused ones included).
  std::int64_t FramesRun() const { return _framesRun; }
  World& GetWorld() const { return *_world; }
  InputState& Input() const { return *_input; }

 private:
  InputState& BeginFrame();
  void EndFrame(float realDeltaSeconds);

  // The world's own systems, looked up once: a lookup per frame costs more than an empty
  // world's whole step.
  World* _world;
  InputState* _input;
  EventSystem* _events;
  Services* _services;
  bool _paused = false;
  bool _overlayHasInput = false;
  std::int64_t _framesRun = 0;
  mutable std::vector<UiTree::Entry> _uiDrawList;
  mutable bool _uiDrawListDue = false;  // a frame ran since the list was laid out
};

}  // namespace engine
