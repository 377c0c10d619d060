/*
 * Turns the command line into a tool run, a headless game or a window game, and returns its exit
 * code. RunCli declares the options on a CLI11 parser that writes them into one RunOptions and a
 * few locals, while the Check functions refuse bad texts during the parse. A subcommand (export,
 * simulate, save) is then carried out and returns by itself. Otherwise the combinations of options
 * are checked, the quit handlers are installed, and the options go to RunHeadless or to the
 * desktop runner passed in.
 */
#include "app/cli/Cli.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "BuildConfig.h"
#include "app/BuildCommit.h"
#include "app/DataStore.h"
#include "app/QuitSignal.h"
#include "app/cli/Options.h"
#include "app/cli/WindowSize.h"
#include "app/headless/HeadlessRunner.h"
#include "app/simulate/Simulate.h"
#include "app/tools/ExportTools.h"
#include "app/tools/SaveTools.h"
#include "engine/core/Log.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/autoplay/BotStyle.h"
#include "game/core/QuotedText.h"

namespace app {

namespace {

// A command line we cannot run (unknown flag, bad value), as most tools answer it.
constexpr int kUsageError = 2;

// The bound is also written out in CheckSpeed's message and in the "0..100" label of --speed, so
// the three change together.
constexpr float kMaxSpeed = 100.0f;

// Validators of the option texts, before CLI11 converts them: CLI11 takes "nan" as a
// float and a negative or 30-digit number as a 64-bit unsigned seed.
std::string CheckSpeed(const std::string& text) {
  float value = 0;
  // from_chars stops at the first character it cannot use, so end must reach the end of the text:
  // "2x" reads 2 and is refused. It also reads "inf" and "nan", which isfinite turns away.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value < 0.0f || value > kMaxSpeed)
    return game::QuotedText(text) + " is not a game speed from 0 to 100";
  return {};
}

std::string CheckSeed(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A sign is refused, and a number past the 64-bit range comes back as an error:
  // 18446744073709551615 passes, 18446744073709551616 does not.
  if (text.empty() || text[0] == '-' || text[0] == '+' || ec != std::errc() ||
      end != text.data() + text.size())
    return game::QuotedText(text) + " is not a whole number from 0 to " +
           std::to_string(std::numeric_limits<std::uint64_t>::max());
  return {};
}

std::string CheckAds(const std::string& text) {
  engine::SimulatedAdNetwork::Settings::Mode mode;
  float rate = 0.0f;
  // The same parser later fills the network's settings in AdNetworkSettings, so both accept the
  // same texts; mode and rate are only scratch here.
  if (engine::SimulatedAdNetwork::ParseMode(text, mode, rate)) return {};
  return game::QuotedText(text) + " is not fill, nofill, random or random:RATE (RATE from 0 to 1)";
}

std::string CheckAutoplayStyle(const std::string& text) {
  if (game::BotStyle::Named(text)) return {};
  return game::QuotedText(text) + " is not expert or novice";
}

// Also written out in CheckAdSeconds's message. Negative values are refused there because
// AdNetworkSettings reads one as no length given.
constexpr float kMaxAdSeconds = 600.0f;

std::string CheckAdSeconds(const std::string& text) {
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value < 0.0f || value > kMaxAdSeconds)
    return game::QuotedText(text) + " is not a number of seconds from 0 to 600";
  return {};
}

std::string CheckShowAd(const std::string& text) {
  if (text == "interstitial" || text == "rewarded" || text == "banner") return {};
  return game::QuotedText(text) + " is not interstitial, rewarded or banner";
}

std::string CheckFolder(const std::string& text) {
  // CLI11 takes an empty answer as a pass and any other text as the error message. Without this
  // check --data-dir "" would look like no option at all, as RunCli and Boot test for an empty
  // dataDir.
  return text.empty() ? "an empty text names no folder" : std::string();
}

std::string CheckFileName(const std::string& text) {
  return text.empty() ? "an empty text names no file" : std::string();
}

// "threadline 0.1.0 (commit 7ae570c1a2b3)": a bug report names the exact build.
std::string VersionText() {
  return std::string("threadline ") + threadline::build::kVersion + " (commit " + BuildCommit() +
         ")";
}

}  // namespace

// The order of the steps matters: the tools are handled before the game's checks on combined
// options, so those checks do not apply to them, and a headless run is settled before anything
// that concerns the window.
int RunCli(int argc, char** argv, DesktopRunner desktop) {
  CLI::App cli{
      "Threadline — run a clothing factory: carry yarn to the sewing machines, dress the "
      "mannequins, collect what customers pay and grow the factory level after level.",
      "threadline"};
  cli.set_version_flag("--version", VersionText());
  cli.footer(
      "Controls: press and drag anywhere (the floating joystick), WASD/arrow keys or a gamepad's "
      "left stick; F11 toggles fullscreen, Escape pauses, F3 shows the frame time.\n"
      "Examples:\n"
      "  threadline                              play in a window\n"
      "  threadline --headless --frames 600      run ten seconds of game without a window\n"
      "  threadline --headless --frames 600 --walk walk.txt   walk the avatar by script\n"
      "  threadline --headless --frames 900 --next-level 3    play three level changes\n"
      "  threadline --headless --autoplay --frames 216000 --report r.json   the bot plays an hour");

  // Options of the game (such as --data-dir) may also follow a tool's subcommand.
  cli.fallthrough();
  // CLI11 keeps references to these fields and writes them during parse, so o and the other option
  // variables below must live until then; an option that is not given leaves its default.
  RunOptions o;
  cli.add_flag("--headless", o.headless, "Run without a window (needs --frames)");
  cli.add_option("--frames", o.frames,
                 "Number of frames to run (60 frames per second of game time)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--speed", o.speed, "Game time scale (1 = normal, 16 = fast)")
      ->check(CLI::Validator(CheckSpeed, "0..100"));
  // The each callback marks that a seed was named, which the value alone cannot show: in the
  // window --seed 0 fixes the random numbers, while no --seed lets AdNetworkSettings draw any
  // seed.
  cli.add_option("--seed", o.seed, "Seed of the random numbers (same seed, same run)")
      ->check(CLI::Validator(CheckSeed, "UINT64"))
      ->each([&](const std::string&) { o.seedGiven = true; });
  cli.add_option("--data-dir", o.dataDir,
                 "Folder of the saved progress and analytics (default: $XDG_DATA_HOME/threadline)")
      ->check(CLI::Validator(CheckFolder, "DIR"));
  cli.add_option("--remote-config", o.remoteConfig,
                 "JSON file of remote configuration values (key -> value)")
      ->check(CLI::ExistingFile);
  cli.add_option("--content-dir", o.contentDir,
                 "Folder of the levels, balance and upgrade files (default: the installed "
                 "share/threadline, or content/ of the source tree built from)")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--debug", o.debug,
               "Debug keys: a next level, s +500 money, d game time x16, f normal speed (walk with "
               "the arrow keys); the debug options window (ads, game speed, wipe progress, add "
               "money, slow motion; F1 hides it)");
  cli.add_option("--walk", o.walkScript,
                 "A walk script, lines of \"t=SECONDS joystick=X,Y [key=NAME]\" (the joystick "
                 "held from then on); headless, in the window, or before a --screenshot")
      ->check(CLI::ExistingFile);
  cli.add_option(
         "--next-level", o.nextLevel,
         "Headless: walk the avatar through the exit gate this many times (one level change each)")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--autoplay", o.autoplay,
               "Let the bot play: it steers the avatar by the stick through the levels (headless "
               "with --frames N, or in the window, where your own steering takes over while you "
               "steer)");
  cli.add_option("--autoplay-levels", o.autoplayLevels,
                 "Headless --autoplay: stop once the bot has finished this many levels (the run "
                 "fails when --frames runs out first)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--autoplay-style", o.autoplayStyle,
                 "--autoplay: how the bot plays: expert (the default: plans ahead, gathers full "
                 "stacks, no hesitation) or novice (a first-time player: reaction times, a pause "
                 "at each pop-up, one task at a time, buys what it sees, walks less straight)")
      ->check(CLI::Validator(CheckAutoplayStyle, "STYLE"));
  cli.add_option("--report", o.report,
                 "Headless: write a JSON report of the run (rollers, machines, boxes, the avatar, "
                 "models, totals, when pads opened and levels ended, the bot's account) to this "
                 "file at the end")
      ->check(CLI::Validator(CheckFileName, "FILE"));
  cli.add_option("--screenshot", o.screenshot, "Render --frames frames, write this PNG and exit");
  cli.add_option("--ads", o.ads,
                 "The simulated ad network (nothing reaches a real one): fill (every ad fills), "
                 "nofill (none does), random or random:RATE (fills at RATE from 0 to 1, with now "
                 "and then a load error, a display error or a late reward; default random)")
      ->check(CLI::Validator(CheckAds, "MODE"));
  cli.add_option("--ad-seconds", o.adSeconds,
                 "Length of a simulated video: an interstitial's countdown before it may be "
                 "closed, a rewarded video's length (default 5 in the window, 0 headless)")
      ->check(CLI::Validator(CheckAdSeconds, "S"));
  cli.add_option("--show-ad", o.showAds,
                 "With --debug in the window: show an interstitial, a rewarded video or the "
                 "banner as soon as the network has one (to look at the ad overlay)")
      ->check(CLI::Validator(CheckShowAd, "KIND"));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_flag("--mute", o.mute, "No sound: the window opens no audio device");
  AddWindowOptions(cli, o);

  // Save tools: for players' support and for designers.
  auto* save = cli.add_subcommand("save", "Look at, convert or remove the saved progress");
  // Exactly one of the tools must follow, so a bare "save" is a parse error. Subcommands inherit
  // the fallthrough set above because they are made after it, which lets --data-dir stand after
  // "save show".
  save->require_subcommand(1);
  auto* saveShow = save->add_subcommand(
      "show", "Print the stored record as XML (only reads: works while the game runs)");
  // Shared by decode and encode, of which just one can run; it stays at - when no FILE is given.
  std::string saveInput = "-";
  auto* saveDecode = save->add_subcommand("decode", "Turn stored text (Base64) into XML");
  saveDecode->add_option("FILE", saveInput,
                         "File holding the stored text, or - for standard input");
  auto* saveEncode = save->add_subcommand(
      "encode",
      "Turn XML into stored text, exactly as the game writes it (printed without a line end)");
  saveEncode->add_option("FILE", saveInput, "File holding the XML, or - for standard input");
  bool resetYes = false;
  auto* saveReset =
      save->add_subcommand("reset", "Remove the stored record (the next start begins afresh)");
  // The flag is only passed on: without it SaveReset is still called, and gets false.
  saveReset->add_flag("--yes", resetYes, "Confirm the removal");

  // Designer exports of the balance data and the upgrade sets.
  auto* exportCmd =
      cli.add_subcommand("export", "Write the balance data or the upgrade sets as numbered files");
  exportCmd->require_subcommand(1);
  std::string exportOut;
  auto* exportBalance = exportCmd->add_subcommand(
      "balance", "Every balance table, offer setting and the level rewards");
  exportBalance->add_option("--out", exportOut, "Folder to write into")->required();
  auto* exportUpgrades =
      exportCmd->add_subcommand("upgrades", "The remote upgrade data of levels 1 to 3");
  exportUpgrades->add_option("--out", exportOut, "Folder to write into")->required();

  // Balance runs for designers.
  simulate::SimulateOptions simulateOptions;
  auto* simulateCmd = simulate::AddSimulateCommand(cli, simulateOptions);

  // No subcommand means play; two at once are refused.
  cli.require_subcommand(0, 1);
  try {
    // Help and version requests leave parse as exceptions too. They derive from ParseError, so
    // their handlers have to stand before its own, or --help would end as a usage error.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // The message may quote the offending word: never let it reach the terminal raw.
    std::cerr << game::EscapedMessage(e.what()) << "\nRun with --help for more information.\n";
    return kUsageError;
  }

  // A subcommand converts to true when the command line named it.
  if (*exportCmd) {
    engine::Log::InitForApp(spdlog::level::warn);
    const std::filesystem::path content =
        o.contentDir.empty() ? DefaultContentDir() : std::filesystem::path(o.contentDir);
    if (*exportBalance)
      return ExportBalance(exportOut, std::cout, std::cerr, content, o.remoteConfig);
    // One of the two is required, so without balance it is upgrades.
    return ExportUpgrades(exportOut, std::cout, std::cerr, content, o.remoteConfig);
  }

  if (*simulateCmd) {
    engine::Log::InitForApp(spdlog::level::warn);
    simulateOptions.contentDir = o.contentDir;
    // The runs are this very executable, whatever name or path started it.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // argv[0] serves only when the link cannot be read.
    return simulate::RunSimulate(simulateOptions, ec ? std::filesystem::path(argv[0]) : self,
                                 std::cout, std::cerr);
  }

  if (*save) {
    engine::Log::InitForApp(spdlog::level::warn);
    // These two turn text into text and return before the data folder is looked for or locked.
    if (*saveDecode) return SaveDecode(saveInput, std::cin, std::cout, std::cerr);
    if (*saveEncode) return SaveEncode(saveInput, std::cin, std::cout, std::cerr);
    const auto dir = o.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(o.dataDir);
    // Looking changes nothing (and works while the game runs); removing takes the lock, and
    // a folder a game is using is a refusal, like a reset without --yes.
    bool inUse = false;
    // Show leaves inUse false, so its failures end with kToolFailed; a reset that meets a running
    // game ends with kToolRefused.
    auto store = *saveShow ? OpenDataStoreReadOnly(dir) : OpenDataStore(dir, &inUse);
    if (!store.Ok()) {
      std::cerr << "threadline: " << store.ErrorMessage() << "\n";
      return inUse ? kToolRefused : kToolFailed;
    }
    if (*saveShow) return SaveShow(**store, std::cout, std::cerr);
    if (*saveReset) return SaveReset(**store, resetYes, std::cout, std::cerr);
  }

  // From here on a game is to run. The validators see one option at a time, so combinations are
  // checked now: --headless --autoplay-levels 3 without --autoplay ends here with 2.
  if (o.autoplayLevels > 0 && !(o.autoplay && o.headless)) {
    std::cerr << "threadline: --autoplay-levels works only with --headless --autoplay\n";
    return kUsageError;
  }
  // Compares with the default, so naming expert without --autoplay passes.
  if (o.autoplayStyle != "expert" && !o.autoplay) {
    std::cerr << "threadline: --autoplay-style works only with --autoplay\n";
    return kUsageError;
  }
  // Two hands on one stick: the bot steers alone.
  if (o.autoplay) {
    // Names the first clash only: with both --walk and --next-level 2 the message speaks of
    // --walk. Null means there is none.
    const char* clash = !o.walkScript.empty() ? "--walk"
                        : o.nextLevel > 0     ? "--next-level"
                                              : nullptr;
    if (clash) {
      std::cerr << "threadline: --autoplay cannot be combined with " << clash << "\n";
      return kUsageError;
    }
  }

  if (o.benchAfter > 0.0 && o.renderBench <= 0 && o.screenshot.empty()) {
    std::cerr << "threadline: --bench-after works only with --render-bench or --screenshot\n";
    return kUsageError;
  }

  // Refused when either half is missing: a headless run with --debug fails as well as a window
  // without it.
  if (!o.showAds.empty() && (o.headless || !o.debug)) {
    std::cerr << "threadline: --show-ad works only with --debug in the window\n";
    return kUsageError;
  }

  // Installed after the tools have returned, so they keep the default Ctrl-C, and before either
  // kind of game starts.
  QuitSignal::Install();

  if (o.headless) {
    // NonNegativeNumber lets --frames 0 through, so it is stopped here.
    if (o.frames <= 0) {
      std::cerr << "threadline: --headless needs --frames N (N > 0)\n";
      return 2;
    }
    return RunHeadless(o, std::cout);
  }
  // The headless branch has returned, so this is a window run, which takes no report.
  if (!o.report.empty()) {
    std::cerr << "threadline: --report works only with --headless\n";
    return 2;
  }
  // Checked this late so that a build without a front-end can still run the tools and headless
  // games.
  if (!desktop) {
    std::cerr << "threadline: this build has no window front-end; use --headless --frames N\n";
    return 2;
  }
  return desktop(o);
}

}  // namespace app
