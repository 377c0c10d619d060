#include "engine/time/FrameLoop.h"

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/time/FrameEnd.h"
#include "engine/ui/EventSystem.h"

namespace engine {

FrameLoop::FrameLoop(World& world)
    : _world(&world),
      _input(&world.GetSystem<InputState>()),
      _events(&world.GetSystem<EventSystem>()),
      _services(&Services::Of(world)) {}

InputState& FrameLoop::BeginFrame() {
  _input->BeginFrame();
  return *_input;
}

void FrameLoop::EndFrame(float realDeltaSeconds) {
  // The ad network runs on real time and delivers its events before the step. While a
  // full-screen ad covers the game, the world stands still, as a phone's game does behind
  // one, and the ad has the input: no UI events reach the game.
  AdMediation& ads = _services->AdNetwork();
  ads.Tick(realDeltaSeconds);
  const bool adCovers = ads.IsShowingFullScreen();
  if (!adCovers && !_overlayHasInput) _events->Process(*_input);
  if (!_paused && !adCovers) _world->Step(realDeltaSeconds);
  // The draw list is laid out after the step, when asked for: the objects destroyed during the
  // frame (by a click handler, a routine, an Update) are freed by then and cannot be in it.
  _uiDrawListDue = true;
  ++_framesRun;
  // The frame's changes are complete: what must see them whole runs now (paused frames too:
  // a pause overlay's button may change a setting).
  engine::EndFrame(*_world);
}

const std::vector<UiTree::Entry>& FrameLoop::UiDrawList() const {
  if (_uiDrawListDue) {
    // Laid out in this loop's world, whichever is current when the list is asked for.
    CurrentWorld scope(*_world);
    UiTree::Collect(_input->ScreenSize(), _uiDrawList);
    _uiDrawListDue = false;
  }
  return _uiDrawList;
}

void FrameLoop::RunFrames(int frames, float realDeltaSeconds) {
  for (int i = 0; i < frames; ++i) RunFrame(realDeltaSeconds);
}

}  // namespace engine
