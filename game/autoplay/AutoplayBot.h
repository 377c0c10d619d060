// The autoplay bot: plays the game through the gamepad's left stick, as a player would. Each
// frame it reads the floor (FloorView: what a player sees), keeps one job — a place to walk to
// and what to wait for there — and writes only the stick into the input. It never calls the
// game, never moves the avatar by hand.
//
// Its plan is the order a good player follows, first match wins (while the tutorial runs, the
// step it points at comes first when the bot can do it):
//   1. a rope in hand goes into a machine with a free rope place (on this side of every rope
//      boundary);
//   2. a machine with a free rope place gets the rope of an idle roller with yarn;
//   3. failing that, an empty roller is refilled (walked into) when there is money for it;
//   4. pads: a rewarded pad with its ad ready costs nothing (the bot stands on it until the ad
//      flow ends); of the money pads, a sewing machine's first (the money is kept for it while
//      one stands to buy, and for a roller's while a machine has no rope to get), then the
//      cheapest the money pays outright — bought as soon as affordable, before any carrying;
//   5. with every pad of the level open (a rewarded pad with no video to offer counts as
//      done), it walks through the exit gate;
//   6. a full stack of clothes, or any clothes while a model stands bare, goes to a model
//      (one with customers first, then a bare one, then the emptiest box);
//   7. clothes waiting in machine boxes are picked up;
//   8. the rest of the stack goes to a model;
//   9. money piles are collected;
//  10. otherwise it waits by a working machine's box: idle time.
// Jobs that walk into a trigger whose effect comes on entering (plugging, refilling) step out
// and in again when nothing happens; a job that keeps failing is put aside for a while.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "game/autoplay/BotSteering.h"
#include "game/autoplay/FloorView.h"

namespace engine {
class InputState;
}

namespace game {

class AutoplayBot {
 public:
  enum class Task {
    None,
    TakeRope,
    PlugRope,
    RefillRoller,
    TakeClothes,
    DeliverClothes,
    CollectMoney,
    PayPad,
    WatchAd,
    ExitLevel,
    Wait,
  };
  static const char* TaskName(Task task);

  struct Stats {
    std::int64_t frames = 0;
    // Frames with nothing worth doing (waiting for the machines), and their game time.
    std::int64_t idleFrames = 0;
    double idleSeconds = 0.0;
    // Frames the game held the avatar (a camera move, an ad, a level change).
    std::int64_t heldFrames = 0;
    // The longest time in one piece the game held it (game seconds).
    double longestHold = 0.0;
    int jobsDone = 0;
    int jobsGivenUp = 0;
    int timesStuck = 0;
    // Ropes that came into the avatar's hands unasked (lingering at a machine takes one off).
    int ropesUnasked = 0;
    // Offer pop-ups it declined (a player's B), so that the avatar was free again.
    int popupsClosed = 0;
  };

  // Looks at the floor and writes this frame's stick into `input` (call before the frame
  // runs). `dt`: the frame's game time in seconds.
  void Update(engine::InputState& input, float dt);
  // The player took the stick: the job is dropped, and planned afresh from wherever the avatar
  // stands when the bot takes over again.
  void LetGo();

  const Stats& stats() const { return _stats; }
  Task CurrentTask() const { return _job.task; }
  const FloorView& floor() const { return _floor; }
  // The deflection written last.
  glm::vec2 Stick() const { return _stick; }

 private:
  struct Job {
    Task task = Task::None;
    int target = -1;  // index into the floor's list of that kind
    glm::vec3 standAt{0.0f};
    double startedAt = 0.0;
    double arrivedAt = -1.0;  // < 0: not there yet
    // Progress watch: a number that moves while the job works (a stack, a price …) and when
    // it last moved.
    long progress = 0;
    double progressAt = 0.0;
    int reentries = 0;
    bool backingOff = false;
    glm::vec3 backOffTo{0.0f};
    bool sawHold = false;  // WatchAd: the game held the avatar (the ad ran)
  };

  Job Choose() const;
  // The job the running tutorial's step asks for, when there is one the bot can do now.
  std::optional<Job> TutorialStep() const;
  // Collecting from the pile with the most money on it, if any has some.
  std::optional<Job> CollectRichestPile() const;
  Job Make(Task task, int target, glm::vec3 standAt) const;
  // Whether the job is over: true with `failed` set when it cannot be done.
  bool Finished(Job& job, bool& failed) const;
  long ProgressOf(const Job& job) const;
  // Seconds without progress after which the job steps out and in again (0: never).
  float ReenterAfter(Task task) const;
  glm::vec2 Drive(float dt);
  void KeepOutOfTheExit();
  void DontLingerAtMachines(float dt);
  bool Blocked(Task task, int target) const;
  void PutAside(Task task, int target, double seconds);
  bool PathCrossesBoundary(glm::vec3 from, glm::vec3 to) const;
  glm::vec3 StandPoint(const FloorArea& area, bool aroundSolid = false) const;
  glm::vec3 BackOffPoint(const FloorArea& area) const;

  FloorView _floor;
  BotSteering _steering;
  Job _job;
  double _now = 0.0;
  Stats _stats;
  glm::vec2 _stick{0.0f};
  bool _pressingBack = false;
  // Jobs put aside after failing, until a moment of game time.
  std::map<std::pair<int, int>, double> _aside;
  // Rewarded pads whose ad was asked for and did not open them (asked once per level).
  std::map<int, bool> _adTried;
  int _levelCounter = -1;
  bool _wasCarrying = false;
  float _insideMachine = 0.0f;
  double _heldFor = 0.0;  // seconds in a machine's trigger with nothing in hand
};

}  // namespace game
