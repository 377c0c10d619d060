/*
 * Plays the game without a window, in fixed steps, and reports how it went. RunHeadless checks the
 * report path and the walk script, boots the world, then lets the script, the bot and the level
 * gates act inside each frame while the observers watch after it. At the end it prints a summary
 * line, writes the JSON report if one was asked for and judges the run. It returns 2 for an
 * unusable report path or script, 1 for a failed boot, report, level or unmet goal, and 0
 * otherwise.
 */
#include "app/headless/HeadlessRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <optional>

#include "app/GameSetup.h"
#include "app/QuitSignal.h"
#include "app/headless/BossTimeline.h"
#include "app/headless/NextLevelWalker.h"
#include "app/headless/RunReport.h"
#include "app/headless/RunSamples.h"
#include "app/headless/RunTimeline.h"
#include "app/headless/WalkScript.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/physics/RopeSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/Enums.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"

namespace app {

namespace {

// The avatar's floor position at the end of the run.
std::string AvatarField() {
  // The leading space lets the field be appended straight to the summary line. A position of (1.5,
  // 0, -2.25) gives " avatar=1.50,-2.25"; the height is left out.
  const game::Player* player = game::Player::Instance();
  if (!player) return " avatar=none";
  const glm::vec3 p = player->transform().Position();
  return fmt::format(" avatar={:.2f},{:.2f}", p.x, p.z);
}

// The bot's own account: where its time went.
nlohmann::ordered_json AutoplayRecord(const game::AutoplayBot& bot) {
  // Purchases are copied one by one into an array, which stays an empty array, not null, when
  // nothing was bought.
  const game::AutoplayBot::Stats& s = bot.stats();
  nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
  for (const auto& p : s.purchases)
    purchases.push_back({{"time", p.time},
                         {"levelCounter", p.levelCounter},
                         {"upgrade", p.upgrade},
                         {"type", std::string(game::EnumName(p.type))},
                         {"price", p.price},
                         {"video", p.video},
                         {"offer", p.offer}});
  return {{"style", bot.style().name},
          {"idleSeconds", s.idleSeconds},
          {"idleFrames", s.idleFrames},
          {"heldFrames", s.heldFrames},
          {"longestHoldSeconds", s.longestHold},
          {"jobsDone", s.jobsDone},
          {"jobsGivenUp", s.jobsGivenUp},
          {"timesStuck", s.timesStuck},
          {"stuckSeconds", s.stuckSeconds},
          {"ropesUnasked", s.ropesUnasked},
          {"popupsClosed", s.popupsClosed},
          {"offersTaken", s.offersTaken},
          {"upgradesBought", s.upgradesBought},
          {"upgradesByVideo", s.upgradesByVideo},
          {"bossDeliveries", s.bossDeliveries},
          {"purchases", purchases},
          {"lastTask", game::AutoplayBot::TaskName(bot.CurrentTask())}};
}

}  // namespace

void PrepareHeadless(const RunOptions& options, engine::World& world, engine::FrameLoop& loop) {
  // The time scale is set through a static call that names no world, so this world is made current
  // for the length of the function.
  engine::CurrentWorld scope(world);
  engine::Time::SetTimeScale(options.speed);
  // There is no window to take a size from, so the input gets a fixed one.
  loop.Input().SetScreenSize({1920.0f, 1080.0f});
  // Nothing draws a headless run, and nothing but drawing reads a rope's particles (the game
  // reads only where its ends are pinned): the yarn is not simulated.
  world.GetSystem<engine::RopeSystem>().SetSimulating(false);
  // Nor the characters' limbs: their walk poses are the picture's alone.
  world.Settings().drawn = false;
  // The debug keys leave the letters to themselves, as in the window.
  loop.Input().SetLetterKeysMove(!options.debug);
}

int RunHeadless(const RunOptions& options, std::ostream& out) {
  // Tested before anything is booted, so that a long run is not played only to find at the end
  // that its report cannot be saved.
  if (!options.report.empty()) {
    if (const std::string why = RunReport::CheckWritable(options.report); !why.empty()) {
      std::cerr << "threadline: --report: " << why << "\n";
      return 2;
    }
  }
  // Stays empty when no script was asked for. One that fails to load ends the run here, rather
  // than letting it go on with an avatar that does not walk.
  std::optional<WalkScript> walk;
  if (!options.walkScript.empty()) {
    std::string error;
    walk = WalkScript::Load(options.walkScript, error);
    if (!walk) {
      std::cerr << "threadline: " << error << "\n";
      return 2;
    }
  }

  engine::World world;
  GameSetup setup(options);
  if (!setup.Boot(world)) return 1;
  engine::FrameLoop loop(world);
  PrepareHeadless(options, world, loop);
  NextLevelWalker gates(options.nextLevel);

  // The step does not depend on how fast the machine is: the loop is handed a sixtieth of a second
  // each time, however long the frame took to compute.
  constexpr float kFrame = 1.0f / 60.0f;
  std::optional<WalkPlayer> walker;
  if (walk) walker.emplace(*walk);
  std::optional<game::AutoplayBot> bot;
  // A style name that is not recognised falls back to Expert without an error. The seed comes from
  // the options, and the report's run record carries the same one.
  if (options.autoplay)
    bot.emplace(game::BotStyle::Named(options.autoplayStyle).value_or(game::BotStyle::Expert()),
                options.seed);
  RunTimeline timeline;
  BossTimeline bossTimeline;
  RunSamples samples;
  const auto wallStart = std::chrono::steady_clock::now();
  for (int i = 0; i < options.frames; ++i) {
    if (QuitSignal::Requested()) break;  // Ctrl-C or SIGTERM: end as after the last frame
    // Input is filled in during the frame, the script first and the bot second, so where both set
    // the same control the bot's value is the later one.
    loop.RunFrame(kFrame, [&](engine::InputState& input) {
      if (walker) walker->Apply(static_cast<float>(world.TimeData().time), input);
      // The bot counts in game seconds: at a time scale of 4, a frame is 4/60, about 0.067 s. The
      // scale is read afresh each frame, so a change to it is followed.
      if (bot) bot->Update(input, kFrame * engine::Time::TimeScale());
      gates.Update();
    });
    // The observers run before the exits below, so the frame that ends the run is still recorded.
    // The timeline goes ahead of the samples because they are handed it and should find this frame
    // already in it.
    timeline.Observe(world);
    bossTimeline.Observe(world);
    samples.Observe(world, timeline, bot ? &*bot : nullptr);
    if (!setup.LevelFailure().empty()) break;  // an empty floor: nothing more to play
    // Zero means no level limit. With 3, the loop stops right after the frame in which the third
    // level end is recorded, even if frames remain.
    if (options.autoplayLevels > 0 &&
        static_cast<int>(timeline.LevelEnds().size()) >= options.autoplayLevels)
      break;
  }
  // The last frame's record is in the store before the run reports and quits.
  if (game::SaveManager* saves = game::SaveManager::Instance()) saves->Flush();
  // Covers the loop and the final flush, but not the boot, since the clock was started after it.
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  std::string gateField;
  if (options.nextLevel > 0) gateField = fmt::format(" gates={}/{}", gates.Walked(), gates.Due());
  if (bot) {
    // How much faster than real time the run went: the figure a long balance run cares for.
    const double gameTime = world.TimeData().time;
    // 600 game seconds played in 20 real ones print as 30. The test on wall time avoids a division
    // by zero.
    gateField += fmt::format(" autoplay_idle={:.1f}s levels_ended={} real_time_factor={:.0f}",
                             bot->stats().idleSeconds, timeline.LevelEnds().size(),
                             wallSeconds > 0.0 ? gameTime / wallSeconds : 0.0);
  }
  // Printed before the report and the checks below, so a run that goes on to fail still leaves its
  // summary.
  out << fmt::format(
             "threadline headless: frames={} game_time={:.3f}s physics_steps={} scene={} "
             "objects={}",
             loop.FramesRun(), world.TimeData().time, world.FixedStepCount(),
             world.Scenes().ActiveScene().Name(), world.ObjectCount())
      << setup.SummarySuffix(world) << gateField << AvatarField() << std::endl;
  if (!options.report.empty()) {
    const RunReport::Run run{loop.FramesRun(), world.TimeData().time, world.FixedStepCount(),
                             options.seed,     options.speed,         options.debug};
    nlohmann::ordered_json report = RunReport::Collect(world, run);
    report["run"]["wallSeconds"] = wallSeconds;
    report["timeline"] = timeline.ToJson();
    report["boss"] = bossTimeline.ToJson();
    // The samples must be closed with the final state before they are turned into JSON on the next
    // line.
    samples.Finish(world, timeline, bot ? &*bot : nullptr);
    report["samples"] = samples.ToJson();
    // Null marks a run without a bot, so the key is present either way.
    report["autoplay"] = bot ? AutoplayRecord(*bot) : nlohmann::ordered_json(nullptr);
    std::string error;
    if (!RunReport::Write(report, options.report, error)) {
      std::cerr << "threadline: " << error << "\n";
      return 1;
    }
  }
  // Judged only after the report is written, so a failed run can still be examined from its file.
  if (!setup.LevelFailure().empty()) {
    std::cerr << "threadline: " << setup.LevelFailure() << "\n";
    return 1;
  }
  // Reached by running out of frames, and also by a quit signal: stopping after 2 of 3 levels
  // returns 1.
  if (options.autoplayLevels > 0 &&
      static_cast<int>(timeline.LevelEnds().size()) < options.autoplayLevels) {
    std::cerr << fmt::format("threadline: the bot finished {} of {} levels in {} frames\n",
                             timeline.LevelEnds().size(), options.autoplayLevels, options.frames);
    return 1;
  }
  // With no level changes asked for, this is meant to hold nothing back: it fails only when fewer
  // were walked than were due.
  if (gates.Walked() < gates.Due()) {
    std::cerr << fmt::format("threadline: only {} of {} level changes fitted in {} frames\n",
                             gates.Walked(), gates.Due(), options.frames);
    return 1;
  }
  return 0;
}

}  // namespace app
