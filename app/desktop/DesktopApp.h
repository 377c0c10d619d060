// The desktop front-end: an SDL2 window with an OpenGL 3.3 core context, the 3D renderer,
// Dear ImGui drawing the screen interface, and the mapping of mouse, touch, keyboard and
// gamepad to the world's InputState. The game itself never sees any of it: it reads
// InputState and writes render and UI components; this front-end does the rest.
//
// The frame, in order: engine::FrameLoop (window events -> InputState, the UI event system
// with the joysticks reading it, the world's step), rendering, ImGui drawing the UI list
// laid out after the step, optional screenshot, swap, pacing to the target frame rate.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/cli/Options.h"
#include "app/desktop/GamepadHaptics.h"

namespace engine {
class InputState;
class World;
}  // namespace engine

namespace app {

struct DesktopOptions {
  std::string title = "Threadline";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Multisample count for the scene (clamped to what the driver offers; 0 or 1 = none).
  int msaaSamples = 4;
  // Screenshot mode: render `screenshotFrames` frames with a fixed virtual frame time
  // (no pacing, no vsync), write the last one to this PNG and return.
  std::string screenshotPath;
  int screenshotFrames = 30;
  float fixedFrameTime = 1.0f / 60.0f;
  // Without a screenshot: stop after this many frames (0 = run until the window closes).
  int maxFrames = 0;
  // WASD steers the avatar (off in a debug run, whose debug keys are letters; the arrows
  // always steer).
  bool letterKeysMove = true;
  // Show the front-end's own frame-time counter in a corner.
  bool showFps = true;
  // Called every frame after the window's input and before the UI sees it: a scripted
  // pointer or keys (the screenshot's walk).
  std::function<void(engine::World&, engine::InputState&)> scriptInput;
  // The world's haptics service, given the window's gamepad while the window is open.
  std::shared_ptr<GamepadHaptics> haptics;
};

// Opens the window and runs until the window closes or the world asks to quit. Returns the
// process exit code: 0 on a normal end (or a written screenshot), non-zero when the
// window, the GL context or the screenshot could not be made (with a log line saying why).
int RunDesktop(const DesktopOptions& options, engine::World& world);

// The command line's entry: boots the game (GameSetup), which opens the level, and runs the
// window with options from the command line (--screenshot FILE with --frames N, default 30,
// walks the avatar a little first; --fullscreen; --speed).
int RunDesktop(const RunOptions& options);

}  // namespace app
