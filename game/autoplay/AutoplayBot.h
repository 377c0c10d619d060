// The autoplay bot: plays the game through the gamepad's left stick, as a player would. Each
// frame it reads the floor (FloorView: what a player sees), keeps one job — a place to walk to
// and what to wait for there — and writes only the stick into the input. It never calls the
// game, never moves the avatar by hand.
//
// Its plan is the order a good player follows, first match wins (while the tutorial runs, the
// step it points at comes first when the bot can do it; before anything, when the boss comes
// to call the avatar, the bot walks to meet him and lets go of the stick while the game walks
// the avatar behind him to the office):
//   1. a rope in hand goes into a machine with a free rope place (on this side of every rope
//      boundary);
//   2. a machine with a free rope place gets the rope of an idle roller with yarn;
//   3. failing that, an empty roller is refilled (walked into) when there is money for it;
//      a station seen selling a worker upgrade the money covers is visited (workers carry for
//      the rest of the level);
//   4. pads: a rewarded pad with its ad ready costs nothing (the bot stands on it until the ad
//      flow ends); of the money pads, a sewing machine's first (the money is kept for it while
//      one stands to buy, and for a roller's while a machine has no rope to get), then the
//      cheapest the money pays outright — bought as soon as affordable, before any carrying;
//   5. with every pad of the level open (a rewarded pad with no video to offer counts as
//      done), it walks through the exit gate;
//   6. with money to spare, an upgrade station not looked at for a while is visited: in its
//      panel the bot presses the buy button of an upgrade that does not set the next pad back
//      (it leaves the pad's price in hand, or costs at most half of it; a worker upgrade
//      whenever the money covers it), else a ready video's button (one a visit), and walks
//      off;
//   7. clothes a boss's mission box wants go into that box (its missions open something);
//      then a full stack of clothes, or any clothes while a model stands bare, goes to a model
//      (one with customers first, then a bare one, then the emptiest box);
//   8. clothes waiting in machine boxes are picked up;
//   9. the rest of the stack goes to a model;
//  10. money piles are collected;
//  11. otherwise it waits by a working machine's box: idle time.
// An offer pop-up (a job seeker's among them) is taken by its video button when a video is
// ready, else declined with the pad's B. Buttons are pressed with the pointer where they stand on
// the screen. Jobs that walk into a trigger whose effect comes on entering (plugging, refilling)
// step out and in again when nothing happens; a job that keeps failing is put aside for a while.
//
// A BotStyle says how it plays: the expert above, or a novice who hesitates, reads pop-ups,
// does one thing at a time, buys what it sees and wanders a little (BotStyle.h).
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/Random.h"
#include "game/autoplay/BotSteering.h"
#include "game/autoplay/BotStyle.h"
#include "game/autoplay/FloorView.h"
#include "game/autoplay/PanelView.h"

namespace engine {
class InputState;
}

namespace game {

class AutoplayBot {
 public:
  enum class Task {
    None,
    TakeRope,
    TakeRopeOff,  // off a machine, to bring it to one a mission waits on
    PlugRope,
    RefillRoller,
    TakeClothes,
    DeliverClothes,
    CollectMoney,
    PayPad,
    WatchAd,
    ExitLevel,
    VisitStation,
    MeetBoss,
    DeliverToBoss,
    Wait,
  };
  static const char* TaskName(Task task);
  // The pointer the bot presses buttons with, apart from a mouse or a finger.
  static constexpr std::int64_t kBotPointer = 7001;

  // `seed` drives the style's randomness (the expert draws none).
  explicit AutoplayBot(BotStyle style = BotStyle::Expert(), std::uint64_t seed = 1);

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
    // Walking time lost to those: each one's stretch without headway and its sidestep.
    double stuckSeconds = 0.0;
    // Ropes that came into the avatar's hands unasked (lingering at a machine takes one off).
    int ropesUnasked = 0;
    // Offer pop-ups it declined (a player's B), so that the avatar was free again.
    int popupsClosed = 0;
    // Offer pop-ups taken by their video button.
    int offersTaken = 0;
    // Upgrades bought in a station's panel: with money, and by a video.
    int upgradesBought = 0;
    int upgradesByVideo = 0;
    // Clothes handed to the boss's mission boxes.
    int bossDeliveries = 0;
    // Every press of a buy or video button, in order.
    struct Purchase {
      double time = 0.0;  // game seconds since the bot started
      int levelCounter = 0;
      std::string upgrade;  // the entry's name as written
      UpgradeType type{};
      int price = 0;  // 0 for a video
      bool video = false;
      bool offer = false;  // an offer pop-up's
    };
    std::vector<Purchase> purchases;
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
  const BotStyle& style() const { return _style; }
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
  // The remaining price of the pad the money is kept for (the largest int: none).
  int SavingFor() const;
  // A station to look into for upgrades, when the money allows and it was not seen lately.
  std::optional<Job> StationToVisit(int savingFor) const;
  // A station seen selling a worker upgrade that the money now covers, if one is due a visit.
  std::optional<Job> WorkerStationToVisit() const;
  // In an open panel: the button to press next, if any (and what it buys).
  std::optional<std::pair<glm::vec2, Stats::Purchase>> NextPurchase(bool offer) const;
  // Presses and releases the pointer at `at` (down now, up on the next frame).
  void Tap(engine::InputState& input, glm::vec2 at);
  // Offer pop-ups and upgrade panels; true while a press is under way.
  void UsePanels(engine::InputState& input);
  static std::pair<int, int> StationKey(const FloorArea& station);
  // The job the running tutorial's step asks for, when there is one the bot can do now.
  std::optional<Job> TutorialStep() const;
  // The boss's box that wants a carried cloth, the nearest first.
  std::optional<Job> BossBoxToFill() const;
  // How many carried clothes box `index` would take.
  int CarriedFor(int index) const;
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

  // The style's wander of a walking stick: a slow sway off the straight way.
  glm::vec2 Wander(glm::vec2 stick, float dt);
  // A draw in [min, max] from the style's generator.
  float Draw(float min, float max);

  BotStyle _style;
  engine::RandomGenerator _random;
  // Until when it stands still before setting off on its new job (game seconds).
  double _setOffAt = 0.0;
  // The wander's phase (radians) and how fast it turns (radians a second).
  float _wanderPhase = 0.0f;
  float _wanderSpeed = 0.0f;
  // How long it reads a pop-up or a station's panel before pressing, once it shows.
  double _readFor = 0.0;
  double _panelSeenAt = -1.0;  // when the station's panel was first seen (< 0: not yet)
  double _panelReadFor = 0.0;

  FloorView _floor;
  PanelView _panel;
  BotSteering _steering;
  Job _job;
  // Every pad open, or a rewarded one that was tried or has nothing to offer.
  bool EverythingBought() const;
  // A boss's mission still wants a garment an open machine sews.
  bool MissionFillable() const;

  double _now = 0.0;
  // Since when everything on the floor has been bought (the missions' patience runs from it).
  std::optional<double> _allOpenSince;
  Stats _stats;
  glm::vec2 _stick{0.0f};
  bool _pressingBack = false;
  // Jobs put aside after failing, until a moment of game time.
  std::map<std::pair<int, int>, double> _aside;
  // Rewarded pads whose ad was asked for and did not open them (asked once per level).
  std::map<int, bool> _adTried;
  // Stations by place: when last visited, and the cheapest price seen in their panel.
  std::map<std::pair<int, int>, double> _stationSeenAt;
  std::map<std::pair<int, int>, int> _stationCheapest;
  // The cheapest worker upgrade seen there (the HR room's), bought whenever affordable.
  std::map<std::pair<int, int>, int> _stationWorkerCheapest;
  std::optional<glm::vec2> _pointerUpAt;  // a press to release on this frame
  double _lastPressAt = -1.0e9;
  bool _stationDone = false;  // the visited station's panel has nothing more to buy
  int _videosThisVisit = 0;
  double _popupSeenAt = -1.0;  // when the pop-up on top was first seen (< 0: none)
  bool _offerPressed = false;
  int _levelCounter = -1;
  bool _wasCarrying = false;
  int _stackBefore = 0;
  float _insideMachine = 0.0f;
  double _heldFor = 0.0;  // seconds in a machine's trigger with nothing in hand
};

}  // namespace game
