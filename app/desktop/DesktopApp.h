// The desktop front-end: an SDL2 window with an OpenGL 3.3 core context, the 3D renderer,
// Dear ImGui drawing the screen interface, and the mapping of mouse, touch, keyboard and
// gamepad to the world's InputState. The game itself never sees any of it: it reads
// InputState and writes render and UI components; this front-end does the rest.
//
// The frame, in order: engine::FrameLoop (window events -> InputState, the UI event system
// with the joysticks reading it, the world's step unless the pause overlay or the review
// dialog is open), rendering, ImGui drawing the UI list laid out after the step, optional
// screenshot, swap, pacing to the world's target frame rate.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/Options.h"
#include "app/desktop/GamepadHaptics.h"
#include "app/desktop/ReviewDialog.h"
#include "app/desktop/SdlDeviceInfo.h"
#include "engine/render/RenderQuality.h"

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
  // The picture's cost (--quality), above everything; none = the world's active rendering
  // profile (the device profile's; a software rasteriser held to low), or before there is one
  // the GL renderer's default.
  std::optional<engine::RenderQuality::Level> quality;
  // Screenshot mode: render `screenshotFrames` frames with a fixed virtual frame time
  // (no pacing, no vsync), write the last one to this PNG and return.
  std::string screenshotPath;
  int screenshotFrames = 30;
  // Screenshot mode: at frame `resizeAtFrame` (> 0) the window is resized to `resizeTo`, as a
  // player dragging its border would, so a test sees the picture follow the new size.
  int resizeAtFrame = 0;
  glm::ivec2 resizeTo{0, 0};
  float fixedFrameTime = 1.0f / 60.0f;
  // Without a screenshot: stop after this many frames (0 = run until the window closes).
  int maxFrames = 0;
  // WASD steers the avatar (off in a debug run, whose debug keys are letters; the arrows
  // always steer).
  bool letterKeysMove = true;
  // Show the frame-time counter (real frame time) in a corner from the start; F3 toggles it.
  bool showFps = false;
  // Render benchmark: after a few frames to warm up, time this many frames (fixed virtual
  // frame time, no pacing, no vsync, the screenshot's walk), print the mean frame time and
  // the process's CPU time per frame (all threads: the driver's too) to `benchOut`, return.
  int benchFrames = 0;
  int benchWarmUpFrames = 10;
  // Bench or screenshot: game seconds played before the first drawn frame, undrawn and as
  // fast as they go.
  double benchAfterSeconds = 0.0;
  std::function<void(const std::string&)> benchOut;
  // Called every frame after the window's input and before the UI sees it: a scripted
  // pointer or keys (the screenshot's walk).
  std::function<void(engine::World&, engine::InputState&)> scriptInput;
  // The world's haptics service, given the window's gamepad while the window is open.
  std::shared_ptr<GamepadHaptics> haptics;
  // --show-ad: ad kinds to show as soon as the network has them.
  std::vector<std::string> showAds;
  // The world's device-info service, given the GL context's figures once it exists.
  std::shared_ptr<SdlDeviceInfo> deviceInfo;
  // The world's in-app review service: its dialog is drawn over the game while open.
  std::shared_ptr<ReviewDialog> review;
  // Why the level on screen could not be built (empty while it was): shown over the game,
  // which then stands still until the player quits.
  std::function<std::string()> levelFailure;
};

// Opens the window and runs until the window closes or the world asks to quit. Returns the
// process exit code: 0 on a normal end (or a written screenshot), non-zero when the
// window, the GL context or the screenshot could not be made (with a log line saying why).
int RunDesktop(const DesktopOptions& options, engine::World& world);

// The command line's entry: boots the game (GameSetup), which opens the level, and runs the
// window with options from the command line (--screenshot FILE with --frames N, default 30,
// walks the avatar a little first; --render-bench N the same way; --fullscreen; --speed;
// --quality; --window-size). Without a display it says so and points to --headless.
int RunDesktop(const RunOptions& options);

}  // namespace app
