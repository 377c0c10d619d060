// The game booted as `threadline --headless` boots it, for the benchmarks of headless play: the
// app's own setup on a fresh scratch data folder (level 1 from a fresh save, the shipped
// content), the headless runner's settings (PrepareHeadless), the engine's frame loop. The
// folder goes when the game does.
//
//   HeadlessGame game(options);
//   if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
//   game.Frame([&](engine::InputState& input) { bot.Update(input, HeadlessGame::kFrame); });
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "app/cli/Options.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/FrameLoop.h"

namespace bench {

class HeadlessGame {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `options.headless` is set and `options.dataDir` chosen here.
  explicit HeadlessGame(app::RunOptions options) {
    engine::Log::InitForApp(spdlog::level::err);
    char folder[] = "/tmp/threadline-headless-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
      error = "no temporary folder";
      return;
    }
    _folder = folder;
    options.headless = true;
    options.dataDir = _folder;
    _world = std::make_unique<engine::World>();
    _setup = std::make_unique<app::GameSetup>(options);
    if (!_setup->Boot(*_world)) {
      error = "the game did not boot";
      return;
    }
    _loop = std::make_unique<engine::FrameLoop>(*_world);
    app::PrepareHeadless(options, *_world, *_loop);
  }
  ~HeadlessGame() {
    // The store's files are closed with the world, before their folder goes.
    _loop.reset();
    _world.reset();
    _setup.reset();
    if (!_folder.empty()) std::filesystem::remove_all(_folder);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // One frame with no new input.
  void Frame() { _loop->RunFrame(kFrame); }
  // One frame whose input `fill(engine::InputState&)` writes.
  template <typename Fill>
  void Frame(Fill&& fill) {
    _loop->RunFrame(kFrame, std::forward<Fill>(fill));
  }

  engine::World& World() { return *_world; }
  engine::FrameLoop& Loop() { return *_loop; }

  std::string error;  // empty once booted

 private:
  std::string _folder;
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<app::GameSetup> _setup;
  std::unique_ptr<engine::FrameLoop> _loop;
};

}  // namespace bench
