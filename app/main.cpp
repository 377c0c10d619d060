// threadline: opens the game window, or renders frames to a PNG (--screenshot).
// A minimal command line until the full one (headless runs, the bot) joins it.
#include <CLI/CLI.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

#ifdef THREADLINE_HAS_DESKTOP
#include "app/desktop/DemoScene.h"
#include "app/desktop/DesktopApp.h"
#endif

int main(int argc, char** argv) {
  CLI::App cli{"Threadline: a clothing-factory arcade game"};
  std::string screenshot;
  int frames = 30;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool demoDrag = false;
  int msaa = 4;
  cli.add_option("--screenshot", screenshot,
                 "Render --frames frames, write the last to this PNG, exit");
  cli.add_option("--frames", frames, "Frames to render before the screenshot")
      ->check(CLI::Range(1, 1000000));
  cli.add_option("--width", width, "Window width in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--height", height, "Window height in pixels")->check(CLI::Range(64, 16384));
  cli.add_option("--msaa", msaa, "Multisample count for the scene (0 = off)")
      ->check(CLI::Range(0, 16));
  cli.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_flag("--demo-drag", demoDrag, "Drag the joystick by script (for screenshots)");
  CLI11_PARSE(cli, argc, argv);

  engine::Log::InitForApp(spdlog::level::info);
#ifdef THREADLINE_HAS_DESKTOP
  engine::World world;
  app::BuildDemoScene();
  app::DesktopOptions options;
  options.width = width;
  options.height = height;
  options.fullscreen = fullscreen;
  options.msaaSamples = msaa;
  options.screenshotPath = screenshot;
  options.screenshotFrames = frames;
  int frame = 0;
  return app::RunDesktop(options, world, [&](engine::World& w, float dt) {
    if (demoDrag) {
      // A finger goes down left of centre on frame 2 and drags up and to the right.
      auto& input = engine::InputState::Current();
      glm::vec2 start = input.ScreenSize() * glm::vec2(0.3f, 0.3f);
      float t = std::min(1.0f, static_cast<float>(frame) / 20.0f);
      glm::vec2 at = start + glm::vec2(60.0f, 45.0f) * t;
      if (frame == 2) input.PointerDown(99, start);
      if (frame > 2) input.PointerMove(99, at);
    }
    ++frame;
    w.Step(dt);
  });
#else
  (void)frames;
  (void)fullscreen;
  (void)demoDrag;
  (void)msaa;
  engine::Log::Error("this build has no desktop front-end (THREADLINE_BUILD_DESKTOP=OFF)");
  return screenshot.empty() ? 0 : 2;
#endif
}
