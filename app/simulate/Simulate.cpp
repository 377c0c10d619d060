/*
 * Plays many game runs as child processes, a limited number at a time, and turns their reports
 * into CSV files and an HTML page. RunSimulate checks the options with Validate, queues one Job
 * per configuration and seed, then loops: it starts children while there is room, polls for those
 * that ended, and passes each to `finish`, which has its rows added. A signal sets a flag that the
 * loop reads at its top, so the killing and reaping happen in ordinary code. After the loop the
 * rows are sorted, summarised and written in one chain that stops at the first failure.
 */
#include "app/simulate/Simulate.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include "app/simulate/Aggregate.h"
#include "app/simulate/ReportPage.h"
#include "app/simulate/SimulateCsv.h"
#include "app/tools/ExportTools.h"
#include "engine/services/JsonFileRemoteConfig.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "game/boot/LevelCatalog.h"
#include "game/core/QuotedText.h"

// The children inherit this environment unchanged; POSIX leaves the declaration to the program.
extern char** environ;

namespace app::simulate {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Returned for refused options, before the output folder is touched.
constexpr int kUsage = 2;
constexpr int kFramesPerLevel = 60 * 60 * 60;  // an hour of game time at 60 frames a second

// Ctrl-C and SIGTERM: the loop kills the runs and writes what is done. The handler stays, so a
// second Ctrl-C cannot leave runs behind without their parent.
std::atomic<bool> g_stop{false};
// A signal handler may do very little, so it just sets a lock-free flag. Relaxed order is enough
// because no other data is handed over with it.
extern "C" void OnStop(int) {
  g_stop.store(true, std::memory_order_relaxed);
}

struct Config {
  std::string name;
  fs::path file;  // empty: the built-in balance
};

// One run of the queue. `config` indexes the list of configurations, and `pid` stays negative when
// the child could not be started, in which case startError says why.
struct Job {
  std::size_t config = 0;
  std::uint64_t seed = 0;
  fs::path folder;
  pid_t pid = -1;
  std::string startError;
};

bool ParseInt(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "3x" stops at the x and is refused, and so is an empty text.
  return ec == std::errc() && end == text.data() + text.size();
}

// "A-B" or "A" within 1 … `count`; else why not.
std::string ParseLevels(const std::string& text, int count, LevelRange& range) {
  // "2-5" gives 2 and 5, and "3" gives 3 twice. "-3" leaves the first part empty and "1-3-5"
  // leaves "3-5" as the last part, so ParseInt refuses both.
  const std::size_t dash = text.find('-');
  const std::string first = text.substr(0, dash);
  const std::string last = dash == std::string::npos ? first : text.substr(dash + 1);
  if (!ParseInt(first, range.first) || !ParseInt(last, range.last) || range.first > range.last)
    return fmt::format("--levels {}: not a range of levels such as 1-3", game::QuotedText(text));
  if (range.first < 1 || range.last > count)
    return fmt::format("--levels {}: the level order has {} levels (1-{})", game::QuotedText(text),
                       count, count);
  return {};
}

// A configuration's name as a folder and CSV field: letters, digits, '-', '_' and '.'.
std::string NameOf(const fs::path& file) {
  std::string name;
  for (const char c : file.stem().string())
    name +=
        (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
  // "my balance.json" becomes my_balance. A leading dot would make a hidden folder, or one of the
  // special names "." and "..", so ".json" becomes config.json.
  if (name.empty() || name.front() == '.') name.insert(0, "config");
  return name;
}

std::string CheckRemoteConfig(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return fmt::format("--remote-config {}: cannot be read", game::QuotedText(file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  // The parsed values are thrown away: parsing here serves to report a bad file once, before it
  // makes every run of its configuration fail.
  engine::InMemoryRemoteConfig values;
  const std::string why = engine::JsonFileRemoteConfig::Parse(text.str(), values);
  return why.empty() ? why
                     : fmt::format("--remote-config {}: {}", game::QuotedText(file.string()), why);
}

// Everything about the options that can be known before a run starts; empty when they can run.
std::string Validate(const SimulateOptions& o, LevelRange& range, std::vector<Config>& configs) {
  // Must come before the seed check, where `runs - 1` is cast to unsigned and would wrap for 0
  // runs.
  if (o.runs < 1) return "--runs: at least one run is needed";
  // The last seed is seed + runs - 1. Subtracting from the maximum avoids the overflow that the
  // sum itself could have: with 3 runs, the largest first seed is the maximum less 2.
  if (o.seed > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(o.runs - 1))
    return "--seed: the seeds of the runs would pass the largest seed";
  std::vector<std::string> errors;
  const fs::path content = o.contentDir.empty() ? DefaultContentDir() : fs::path(o.contentDir);
  const auto catalog = game::LevelCatalog::Load(content, errors);
  if (!catalog) return errors.empty() ? "the level order cannot be read" : errors.front();
  if (std::string why = ParseLevels(o.levels, static_cast<int>(catalog->levels.size()), range);
      !why.empty())
    return why;
  std::set<std::string> names;
  for (const std::string& file : o.remoteConfigs) {
    if (std::string why = CheckRemoteConfig(file); !why.empty()) return why;
    Config c{NameOf(file), fs::absolute(file)};
    const std::string base = c.name;
    // Names double as folder names and as the key of the rows, so they must differ. Three files
    // called base.json in different folders become base, base-2 and base-3.
    for (int i = 2; !names.insert(c.name).second; ++i) c.name = fmt::format("{}-{}", base, i);
    configs.push_back(c);
  }
  // With no file given there is still one configuration, and its empty path keeps --remote-config
  // off the command line.
  if (configs.empty()) configs.push_back({"builtin", {}});
  std::error_code ec;
  const fs::path out(o.out);
  // symlink_status looks at the link itself, so a link that leads nowhere counts as existing and
  // is then refused as not a folder.
  if (fs::exists(fs::symlink_status(out, ec))) {
    if (!fs::is_directory(out, ec))
      return fmt::format("--out {}: is not a folder", game::QuotedText(o.out));
    if (!fs::is_empty(out, ec) && !o.force)
      return fmt::format("--out {}: the folder is not empty (--force writes into it)",
                         game::QuotedText(o.out));
  }
  return {};
}

std::vector<std::string> RunArguments(const SimulateOptions& o, const fs::path& self,
                                      const LevelRange& range, const Config& config,
                                      const Job& job) {
  // A run plays from the first level even when the range starts later, so the budget counts up to
  // the range's last level: for levels 2-3 it is 3 × 216000 = 648000 frames.
  const int frames = o.frames > 0 ? o.frames : kFramesPerLevel * range.last;
  std::vector<std::string> args = {self.string(),
                                   "--headless",
                                   "--autoplay",
                                   "--autoplay-levels",
                                   std::to_string(range.last),
                                   "--frames",
                                   std::to_string(frames),
                                   "--seed",
                                   std::to_string(job.seed),
                                   "--ads",
                                   o.ads,
                                   "--data-dir",
                                   (job.folder / "data").string(),
                                   "--report",
                                   (job.folder / "report.json").string()};
  if (!config.file.empty()) args.insert(args.end(), {"--remote-config", config.file.string()});
  if (!o.contentDir.empty())
    args.insert(args.end(), {"--content-dir", fs::absolute(o.contentDir).string()});
  // The game knows only the expert bot until it grows --autoplay-style: the default is not
  // passed on, so a plain simulation runs on either.
  if (o.autoplayStyle != "expert") args.insert(args.end(), {"--autoplay-style", o.autoplayStyle});
  return args;
}

// Starts a run: its output goes to log.txt in its folder; it has a process group of its own,
// so a Ctrl-C on the terminal reaches only the simulation, which then ends the runs itself.
pid_t Start(const std::vector<std::string>& args, const fs::path& folder, std::string& error) {
  std::vector<char*> argv;
  // posix_spawn takes pointers to non-const characters but does not change them. They point into
  // `args`, which must stay alive and unmodified until the call returns.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string log = (folder / "log.txt").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Has to follow the action that opens the log. Copying the descriptor shares one file position,
  // where a second open would have its own and the two could overwrite each other.
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  // The child starts with no signal blocked and with SIGINT and SIGTERM at their defaults. Both a
  // blocked and an ignored signal would otherwise carry over through exec.
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  // The mask, the defaults and the process group set above take effect only when their flags are
  // given.
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  // The error comes back as the return value, not in errno. argv[0] is used as a path, without a
  // search through PATH.
  const int rc = posix_spawn(&pid, argv[0], &files, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = fmt::format("it could not be started: {}", std::strerror(rc));
    return -1;
  }
  return pid;
}

// The run's own last word on what went wrong: its last "threadline: …" line.
std::string LastComplaint(const fs::path& log) {
  std::ifstream in(log);
  std::string line, last;
  // The last matching line wins. Lines starting with "threadline: headless" are passed over, and
  // substr(12) cuts off the 12 characters of "threadline: ".
  while (std::getline(in, line))
    if (line.rfind("threadline: ", 0) == 0 && line.rfind("threadline: headless", 0) != 0)
      last = line.substr(12);
  return last;
}

// Turns a waitpid status into a reason, empty for exit code 0; RunSimulate takes the empty text to
// mean that the run ended well. A signal is checked first because the exit code has no meaning
// then.
std::string FailureOf(int status, const fs::path& folder) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return fmt::format("it was ended by signal {} ({})", sig, strsignal(sig));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 0) return {};
  const std::string why = LastComplaint(folder / "log.txt");
  return why.empty() ? fmt::format("it exited with code {}", code) : why;
}

nlohmann::json ReadReport(const fs::path& file) {
  std::ifstream in(file);
  // A missing file and one that does not parse, such as one cut short when its run was killed,
  // both give null, which AddRunRows treats as no report.
  if (!in) return nullptr;
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
}

std::string Duration(double seconds) {
  // Rounds to the nearest second: 75.2 gives 1:15 and 3725.4 gives 1:02:05.
  const auto s = static_cast<long>(seconds + 0.5);
  return s >= 3600 ? fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60)
                   : fmt::format("{}:{:02}", s / 60, s % 60);
}

// Runs done, runs failed, time left: one redrawn bar on a terminal, else a line per run.
class Progress {
 public:
  Progress(std::ostream& out, int total)
      : _out(out), _total(total), _tty(::isatty(STDOUT_FILENO) == 1), _start(Clock::now()) {}

  void Update(int done, int failed, bool runEnded) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - _start).count();
    // Assumes that the remaining runs end at the average pace so far, which already includes
    // running side by side: 10 of 40 done after 60 seconds leaves 6 × 30 = 180 seconds, shown as
    // 3:00.
    const std::string left =
        done > 0 ? Duration(elapsed / done * (_total - done)) + " left" : "time left unknown";
    if (_tty) {
      constexpr int kWidth = 30;
      // Whole-number division rounds down, so 10 of 40 fills 7 of the 30 places and the bar is
      // full only when the last run is done.
      const int filled = _total > 0 ? done * kWidth / _total : 0;
      // The carriage return draws over the previous bar, and the spaces at the end cover what is
      // left of a slightly longer one.
      _out << fmt::format("\r[{}{}] {}/{} runs, {} failed, {}   ", std::string(filled, '#'),
                          std::string(kWidth - filled, '.'), done, _total, failed, left)
           << std::flush;
    } else if (runEnded) {
      _out << fmt::format("simulate: {}/{} runs done, {} failed, {}\n", done, _total, failed, left)
           << std::flush;
    }
  }
  void End() {
    if (_tty) _out << "\n";
  }

 private:
  std::ostream& _out;
  int _total;
  bool _tty;
  Clock::time_point _start;
};

bool WriteFile(const fs::path& file, const std::string& text, std::string& error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the check flushes the buffer, so that a full disk shows up here; the destructor
  // would drop that error. A file that could not be opened fails the same check.
  out.close();
  if (out) return true;
  error = fmt::format("cannot write {}", file.string());
  return false;
}

// Lets a function that writes to a stream fill a string, so that WriteFile can do the opening and
// the error check for each output file.
template <typename Writer>
std::string Text(Writer&& write) {
  std::ostringstream s;
  write(s);
  return s.str();
}

}  // namespace

// The options are bound by reference: `o` must outlive the parsing, and its current values are the
// defaults.
CLI::App* AddSimulateCommand(CLI::App& cli, SimulateOptions& o) {
  auto* sim = cli.add_subcommand(
      "simulate",
      "Balance runs: the bot plays the levels headless over many seeds and remote "
      "configurations, in parallel processes; writes runs.csv, unlocks.csv, money.csv and "
      "report.html (plots) into --out");
  sim->add_option("--levels", o.levels,
                  "Levels of the level order to look at, A-B or A (the runs play from the "
                  "first level, as a player does; default 1-3)");
  sim->add_option("--runs", o.runs, "Runs per configuration (seeds S, S+1, …)")->required();
  // 0 passes the check and means one job per core, as when the option is left out.
  sim->add_option("--jobs", o.jobs, "Runs at a time (default: the machine's cores)")
      ->check(CLI::NonNegativeNumber);
  sim->add_option("--seed", o.seed, "The first run's seed (default 1)");
  // ParseMode is used here just to accept or refuse the text; the text itself goes to the runs as
  // typed.
  sim->add_option("--ads", o.ads, "The runs' ad network: fill, nofill, random or random:RATE")
      ->check(CLI::Validator(
          [](const std::string& text) {
            engine::SimulatedAdNetwork::Settings::Mode mode;
            float rate = 0.0f;
            return engine::SimulatedAdNetwork::ParseMode(text, mode, rate)
                       ? std::string()
                       : game::QuotedText(text) +
                             " is not fill, nofill, random or random:RATE (RATE from 0 to 1)";
          },
          "MODE"));
  sim->add_option("--autoplay-style", o.autoplayStyle, "How the bot plays: expert or novice")
      ->check(CLI::IsMember({"expert", "novice"}));
  sim->add_option("--remote-config", o.remoteConfigs,
                  "A remote configuration to run (JSON file; give several to compare them; "
                  "none: the built-in balance)");
  sim->add_option("--frames", o.frames,
                  "Frame budget of one run (default: an hour of game time per level played); a "
                  "run that has not finished its levels by then fails")
      ->check(CLI::NonNegativeNumber);
  sim->add_option("--out", o.out, "Folder to write into (new, or empty)")->required();
  sim->add_flag("--force", o.force, "Write into a folder that is not empty");
  return sim;
}

int RunSimulate(const SimulateOptions& o, const fs::path& self, std::ostream& out,
                std::ostream& err) {
  LevelRange range;
  std::vector<Config> configs;
  if (const std::string why = Validate(o, range, configs); !why.empty()) {
    err << "threadline simulate: " << game::EscapedMessage(why) << "\n";
    return kUsage;
  }
  const fs::path dir(o.out);
  std::error_code ec;
  // What an earlier simulation left here is ours to replace (only with --force is it here).
  fs::remove_all(dir / "runs", ec);
  fs::remove_all(dir / "plots", ec);
  // The CSV files, summary.txt and report.html of an earlier simulation are not deleted; WriteFile
  // truncates them when it writes the new ones.
  fs::create_directories(dir / "runs", ec);
  if (ec) {
    err << "threadline simulate: cannot make " << game::QuotedText((dir / "runs").string()) << ": "
        << ec.message() << "\n";
    return 1;
  }

  // hardware_concurrency may return 0 when the number of cores is unknown; at least one job is
  // needed for the loop to make progress.
  const int jobs =
      o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<Job> queue;
  for (std::size_t c = 0; c < configs.size(); ++c)
    for (int i = 0; i < o.runs; ++i) {
      Job job;
      job.config = c;
      job.seed = o.seed + static_cast<std::uint64_t>(i);
      job.folder = dir / "runs" / configs[c].name / fmt::format("seed-{}", job.seed);
      queue.push_back(job);
    }

  // Cleared before the handlers are installed, so that a stop from an earlier call does not end
  // this one at once.
  g_stop.store(false);
  struct sigaction action {
  }, oldInt{}, oldTerm{};
  action.sa_handler = &OnStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &oldInt);
  sigaction(SIGTERM, &action, &oldTerm);

  const auto wallStart = Clock::now();
  RunRows rows;
  // These point into `queue`, which must not grow or be reordered from here on.
  std::vector<Job*> running;
  std::size_t next = 0;
  int done = 0, failed = 0;
  const auto total = static_cast<int>(queue.size());
  Progress progress(out, total);
  // Every started job, and each one that fails to start, passes through here once, after its
  // process is gone, so the report is no longer being written and its files can be removed.
  const auto finish = [&](Job& job, bool ok, std::string reason) {
    const nlohmann::json report = ReadReport(job.folder / "report.json");
    AddRunRows(report, configs[job.config].name, job.seed, range, ok, std::move(reason), rows);
    // AddRunRows has just put this run's row at the end. It may have turned a good exit into a
    // failure, for example for an unfinished level, so row.ok decides below and not `ok`.
    RunRow& row = rows.runs.back();
    ++done;
    if (row.ok) {
      // A finished run keeps its report; its save and log are of no further use.
      fs::remove_all(job.folder / "data", ec);
      fs::remove(job.folder / "log.txt", ec);
    } else {
      ++failed;
      // The folder of a failed run stays whole, with its log and data, and the row names it
      // relative to the output folder.
      row.folder = fs::relative(job.folder, dir, ec).string();
    }
  };

  bool stopped = false;
  auto lastDraw = Clock::now();
  while (next < queue.size() || !running.empty()) {
    if (g_stop.load()) {
      stopped = true;
      // All are killed before the first is waited for, so they end together. None has been reaped
      // yet, so their process ids cannot have passed to other processes.
      for (Job* job : running) ::kill(job->pid, SIGKILL);
      for (Job* job : running) {
        int status = 0;
        // Another Ctrl-C can interrupt the wait; without the retry the child would be left
        // unreaped.
        while (::waitpid(job->pid, &status, 0) < 0 && errno == EINTR) {
        }
        finish(*job, false, "stopped by Ctrl-C before it ended");
      }
      running.clear();
      // Jobs still in the queue get no row; `done` staying below `total` shows that they are
      // missing.
      break;
    }
    while (static_cast<int>(running.size()) < jobs && next < queue.size()) {
      Job& job = queue[next++];
      fs::create_directories(job.folder, ec);
      job.pid =
          Start(RunArguments(o, self, range, configs[job.config], job), job.folder, job.startError);
      // A run that did not start takes no place among the running ones, so the inner loop goes
      // straight on to the next job.
      if (job.pid < 0) {
        finish(job, false, job.startError);
        progress.Update(done, failed, true);
      } else {
        running.push_back(&job);
      }
    }
    bool ended = false;
    for (auto it = running.begin(); it != running.end();) {
      int status = 0;
      // WNOHANG returns 0 at once for a child that is still running. Asking for each process by id
      // leaves other children of this process alone.
      const pid_t r = ::waitpid((*it)->pid, &status, WNOHANG);
      if (r == (*it)->pid) {
        const std::string why = FailureOf(status, (*it)->folder);
        finish(**it, why.empty(), why);
        // erase returns the next element, so the iterator is advanced in the other branch alone.
        it = running.erase(it);
        ended = true;
      } else {
        ++it;
      }
    }
    // Besides each end, the bar is redrawn about twice a second so that the time left keeps
    // moving.
    if (ended || Clock::now() - lastDraw > std::chrono::milliseconds(500)) {
      progress.Update(done, failed, ended);
      lastDraw = Clock::now();
    }
    // After an end the loop goes round at once to fill the free place; otherwise the pause keeps
    // the polling from using up a core.
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  progress.End();
  // The caller's handlers come back once no child is left, so Ctrl-C during the writing below acts
  // as it did before the simulation.
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();

  std::vector<std::string> names;
  for (const Config& c : configs) names.push_back(c.name);
  // Runs end in an order that depends on timing, so the sort comes before the rows are summarised,
  // written or copied into failedRows.
  rows.Sort(names);
  std::vector<RunRow> failedRows;
  for (const RunRow& r : rows.runs)
    if (!r.ok) failedRows.push_back(r);

  std::vector<std::string> summary;
  summary.push_back(
      fmt::format("Levels {}-{}; {} run(s) per configuration, seeds {}-{}; ads {}; "
                  "bot {}.",
                  range.first, range.last, o.runs, o.seed,
                  o.seed + static_cast<std::uint64_t>(o.runs - 1), o.ads, o.autoplayStyle));
  std::string list;
  for (const Config& c : configs)
    list += (list.empty() ? "" : ", ") + c.name +
            (c.file.empty() ? " (built-in balance)" : " (" + c.file.filename().string() + ")");
  summary.push_back("Configurations: " + list + ".");
  summary.push_back(fmt::format(
      "{} of {} runs ended: {} finished, {} failed{}. Wall time {:.1f} s "
      "on {} job(s).",
      done, total, done - failed, failed, stopped ? "; stopped by Ctrl-C" : "", wallSeconds, jobs));

  std::string error;
  const Aggregate aggregate = Summarize(rows, names, range);
  std::vector<Plot> plots;
  // Each step runs only if the one before it succeeded, so `error` holds the first failure.
  // DrawPlots must come before PageHtml, since it fills `plots`, which the page takes in.
  const bool written =
      WriteFile(dir / "runs.csv", Text([&](std::ostream& s) { WriteRunsCsv(rows, range, s); }),
                error) &&
      WriteFile(dir / "unlocks.csv", Text([&](std::ostream& s) { WriteUnlocksCsv(rows, s); }),
                error) &&
      WriteFile(dir / "money.csv", Text([&](std::ostream& s) { WriteMoneyCsv(rows, s); }), error) &&
      WriteFile(dir / "summary.txt", Text([&](std::ostream& s) {
                  for (const std::string& line : summary) s << line << "\n";
                }),
                error) &&
      DrawPlots(aggregate, dir / "plots", plots, error) &&
      WriteFile(dir / "report.html", PageHtml(aggregate, plots, summary, failedRows), error);
  if (!written) {
    err << "threadline simulate: " << error << "\n";
    return 1;
  }
  out << fmt::format("simulate: {} finished, {} failed{}; {:.1f} s; wrote {}\n", done - failed,
                     failed, stopped ? ", stopped by Ctrl-C" : "", wallSeconds,
                     (dir / "report.html").string());
  // The results are written even when runs failed or were stopped, but the exit code still tells a
  // calling script that the set is not complete.
  return (failed > 0 || stopped || done < total) ? 1 : 0;
}

}  // namespace app::simulate
