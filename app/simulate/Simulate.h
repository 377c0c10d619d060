// `threadline simulate`: the bot plays many headless runs — seeds S, S+1, … for every remote
// configuration given — each in a child process of this same executable with its own data
// folder, several at a time; their reports become runs.csv, unlocks.csv, money.csv and a
// page of plots (report.html) in the output folder. Processes, not threads: a run's managers
// are single within its process, and a crash takes one run, never the simulation.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app::simulate {

struct SimulateOptions {
  std::string levels = "1-3";  // "A-B" or "A": places in the level order
  int runs = 0;
  int jobs = 0;  // 0: one per core
  std::uint64_t seed = 1;
  std::string ads = "random";
  std::string autoplayStyle = "expert";
  std::vector<std::string> remoteConfigs;
  std::string out;
  bool force = false;
  int frames = 0;          // per run; 0: an hour of game time per level played
  std::string contentDir;  // the game's --content-dir, handed to every run
};

// Registers the subcommand on `cli`; its values land in `options`.
CLI::App* AddSimulateCommand(CLI::App& cli, SimulateOptions& options);

// Runs the simulation: 0 when every run finished, 1 when some did not (or Ctrl-C stopped it),
// 2 for options that cannot run (and then nothing is written). `self`: the executable the runs
// start.
int RunSimulate(const SimulateOptions& options, const std::filesystem::path& self,
                std::ostream& out, std::ostream& err);

}  // namespace app::simulate
