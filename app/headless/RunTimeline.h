// What happened during a headless run, and when: watched after every frame from the saved
// progress (unlocked pads, the tutorial's end, the level counter, the money) and from the
// models' sales, so the run report can tell the game time of each event. It reads public
// state only, like the report itself.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
}

namespace game {
class Model;
class Player;
class PlayerUpgradesWorker;
class WorkerStackController;
}  // namespace game

namespace app {

class RunTimeline {
 public:
  struct Unlock {
    std::string object;  // the opened object's name (Roller2, SewingMachine1 …)
    std::string type;    // the pad's kind (Rope, SewingMachine, Model …)
    int levelCounter = 0;
    double time = 0.0;
    int money = 0;  // the saved money just after the pad was paid
  };
  // The workers of one level (by its level counter): when each was hired, and the clothes
  // they dropped into the models' boxes.
  struct Workers {
    int levelCounter = 0;
    std::vector<double> hiredAt;  // game time of each hire, in order
    int garmentsCarried = 0;
  };
  struct LevelEnd {
    int levelCounter = 0;  // the counter of the level that ended
    int levelId = 0;       // its level file's id
    double time = 0.0;
  };

  // Call after every frame.
  void Observe(engine::World& world);

  const std::vector<Unlock>& Unlocks() const { return _unlocks; }
  const std::vector<LevelEnd>& LevelEnds() const { return _levelEnds; }
  std::optional<double> TutorialEnd() const { return _tutorialEnd; }
  long MoneyEarned() const { return _earned; }
  long MoneySpent() const { return _spent; }
  int CustomersServed() const { return _served; }
  const std::vector<Workers>& WorkersByLevel() const { return _workers; }
  // Workers hired in the run, over all levels.
  int WorkersHired() const;
  // The saved money as last seen.
  int Money() const { return _money; }
  int LevelCounter() const { return _levelCounter; }

  // The report's "timeline" record.
  nlohmann::ordered_json ToJson() const;

 private:
  bool _started = false;
  std::set<std::tuple<int, int, int>> _seenUnlocks;  // level counter, unlock type, object
  std::vector<Unlock> _unlocks;
  std::vector<LevelEnd> _levelEnds;
  std::optional<double> _tutorialEnd;
  bool _tutorialPassed = false;
  int _levelCounter = 0;
  int _levelId = 0;
  int _money = 0;
  long _earned = 0;
  long _spent = 0;
  int _served = 0;
  // The models of the current level and their sales counted so far.
  engine::ObjectRef<game::Player> _player;
  std::vector<engine::ObjectRef<game::Model>> _models;
  std::vector<int> _soldSeen;
  // The level's worker upgrades and workers, looked up with its avatar; the numbers seen so far.
  engine::ObjectRef<game::PlayerUpgradesWorker> _workerUpgrades;
  std::vector<engine::ObjectRef<game::WorkerStackController>> _workerStacks;
  std::vector<int> _carriedSeen;
  int _hiredSeen = 0;
  std::vector<Workers> _workers;

  void ObserveWorkers(double now, bool newAvatar);
};

}  // namespace app
