#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>
#include <utility>

#include "engine/input/InputState.h"
#include "engine/nav/NavMesh.h"

namespace game {

namespace {

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Any job that has run this long without ending is given up.
constexpr double kJobTimeout = 60.0;
// A failed job is not tried again for this long.
constexpr double kPutAsideSeconds = 8.0;
// Waiting is looked at again this often: something worth doing may have come up.
constexpr double kWaitLookAgain = 0.5;
// The avatar's body: a trigger is touched this far from its edge.
constexpr float kAvatarRadius = 0.4f;
// Contacts are told a little beyond the touching distance (the physics' skin): the bot
// counts itself in a trigger this much sooner, and out of it this much later.
constexpr float kContactSlack = 0.1f;
// The longest stay in a machine's trigger with nothing in hand (a rope comes off at 0.5 s).
constexpr float kLingerLimit = 0.25f;
// The longest stay on one money pile before the plan is looked at again.
constexpr double kPileStay = 6.0;
// The smallest payment into a pad or a roller.
constexpr int kPaymentStep = 10;

// How far an area reaches from its centre in the direction `dir` (a flat unit vector).
float ReachOf(const FloorArea& area, glm::vec2 dir) {
  if (area.circle) return area.radius;
  const float c = std::cos(area.yaw), s = std::sin(area.yaw);
  const float x = c * dir.x - s * dir.y, z = s * dir.x + c * dir.y;
  const float tx = std::abs(x) > 1e-4f ? area.halfSize.x / std::abs(x) : 1e9f;
  const float tz = std::abs(z) > 1e-4f ? area.halfSize.z / std::abs(z) : 1e9f;
  return std::min(tx, tz);
}

// What the pads ask of the money. Of the money pads, what sews more comes first: while a
// sewing machine's pad stands open to buy, the money is kept for it (a machine doubles what the
// floor makes, and its pad opens the next area), and for a roller's while a machine has no rope
// to get; then the cheapest the money pays outright.
struct PadPlan {
  bool rollerShort = false;
  int keepFor = 2;                                 // the best rank of a pad still to buy
  int wantCost = std::numeric_limits<int>::max();  // the price of the pad the money is kept for
  int Rank(const FloorView::Pad& p) const {
    if (p.unlockType == Enums::UnlockType::SewingMachine) return 0;
    return p.unlockType == Enums::UnlockType::Rope && rollerShort ? 0 : 1;
  }
};

// Without looking ahead nothing is saved for: every pad the money pays is fair game.
PadPlan PlanPads(const FloorView& f, bool lookAhead) {
  PadPlan plan;
  if (!lookAhead) return plan;
  // A machine standing without a rope, and no roller to give it one: a roller pad is as good
  // as a machine's.
  int bareMachines = 0, idleRollers = 0;
  for (const FloorView::Machine& m : f.machines())
    if (m.open && m.connectedRopes == 0) ++bareMachines;
  for (const FloorView::Roller& r : f.rollers())
    if (r.open && !r.plugged && !r.carried) ++idleRollers;
  plan.rollerShort = bareMachines > idleRollers;
  for (const FloorView::Pad& p : f.pads())
    if (p.reachable && !p.open && !p.rewarded && p.cost > 0)
      plan.keepFor = std::min(plan.keepFor, plan.Rank(p));
  for (const FloorView::Pad& p : f.pads())
    if (p.reachable && !p.open && !p.rewarded && p.cost > 0 && plan.Rank(p) <= plan.keepFor)
      plan.wantCost = std::min(plan.wantCost, p.cost);
  return plan;
}

// An upgrade is worth its price when the next pad is not set back by it: the pad's price stays
// in hand after it, or it costs at most this share of that price (a faster floor soon earns it
// back).
constexpr double kUpgradeShareOfPad = 0.5;
// Money below this is not worth a walk to a station.
constexpr int kShopMoney = 100;
// A station is looked into again after this many game seconds.
constexpr double kStationRevisit = 60.0;
// Game seconds between two presses in a panel (the buy button ignores a double click).
constexpr double kPressGap = 0.6;
// An offer pop-up left standing this long after a press, or unreadable this long, is declined.
constexpr double kPopupPatience = 3.0;
// With everything bought, how long the bot keeps filling the boss's mission boxes before it
// leaves the level anyway (game seconds).
constexpr double kMissionPatience = 240.0;

bool WorthBuying(int price, int money, int savingFor) {
  if (price <= 0 || price > money) return false;
  if (savingFor == std::numeric_limits<int>::max()) return true;
  return money - price >= savingFor ||
         static_cast<double>(price) <= kUpgradeShareOfPad * static_cast<double>(savingFor);
}

// Workers carry for the rest of the level, so their upgrades are bought whenever the money
// covers them (the buy button takes a press only while the money is more than the price).
bool IsWorkerUpgrade(UpgradeType type) {
  return type == UpgradeType::WorkerHire || IsWorkerCapacityOrSpeed(type);
}
bool Affordable(int price, int money) {
  return price > 0 && price < money;
}

}  // namespace

AutoplayBot::AutoplayBot(BotStyle style, std::uint64_t seed)
    : _style(std::move(style)), _random(seed ^ 0x626F747374796C65ULL) {}

float AutoplayBot::Draw(float min, float max) {
  return max > min ? _random.Range(min, max) : min;
}

const char* AutoplayBot::TaskName(Task task) {
  switch (task) {
    case Task::None:
      return "none";
    case Task::TakeRope:
      return "takeRope";
    case Task::TakeRopeOff:
      return "takeRopeOff";
    case Task::PlugRope:
      return "plugRope";
    case Task::RefillRoller:
      return "refillRoller";
    case Task::TakeClothes:
      return "takeClothes";
    case Task::DeliverClothes:
      return "deliverClothes";
    case Task::CollectMoney:
      return "collectMoney";
    case Task::PayPad:
      return "payPad";
    case Task::WatchAd:
      return "watchAd";
    case Task::ExitLevel:
      return "exitLevel";
    case Task::VisitStation:
      return "visitStation";
    case Task::MeetBoss:
      return "meetBoss";
    case Task::DeliverToBoss:
      return "deliverToBoss";
    case Task::Wait:
      return "wait";
  }
  return "?";
}

// ---- Places -------------------------------------------------------------------------------------

glm::vec3 AutoplayBot::StandPoint(const FloorArea& area, bool aroundSolid) const {
  // A machine's or a roller's trigger is round a solid body: the walkable point next to it, on
  // the avatar's side, is inside. Boxes, piles and pads are stood on in their middle, clear of
  // the neighbours' triggers.
  glm::vec3 aim = area.center;
  const glm::vec3 from = _floor.avatar().at;
  glm::vec2 dir(from.x - aim.x, from.z - aim.z);
  if (aroundSolid && glm::length(dir) > 1e-3f) {
    dir = glm::normalize(dir);
    const float reach = std::min(0.3f, ReachOf(area, dir) * 0.5f);
    aim += glm::vec3(dir.x, 0.0f, dir.y) * reach;
  }
  const engine::NavMesh* mesh = _floor.navMesh();
  if (mesh)
    if (auto on = mesh->NearestPoint(aim)) aim = *on;
  // Out of any solid the walkable surface does not know of yet, to just beside it.
  const std::vector<FloorArea> solids = _floor.Solids();
  const auto inSolid = [&](glm::vec3 p) {
    for (const FloorArea& solid : solids)
      if (solid.Contains(p, kAvatarRadius + 0.05f)) return true;
    return false;
  };
  for (FloorArea solid : solids) {
    solid.radius += kAvatarRadius + 0.05f;
    solid.halfSize += glm::vec3(kAvatarRadius + 0.05f, 0.0f, kAvatarRadius + 0.05f);
    for (int i = 0; i < 60 && solid.Contains(aim); ++i) {
      const glm::vec2 out = solid.WayOut(aim);
      aim += glm::vec3(out.x, 0.0f, out.y) * 0.05f;
    }
  }
  // Rollers and machines stand side by side: leaving a neighbour's trigger while the rope's
  // ring fills cancels the take. And standing on an upgrade station opens its panel. The spot
  // is in this trigger and clear of every other such one.
  std::vector<FloorArea> others = _floor.upgradeStations();
  const auto other = [&](const FloorArea& a) {
    if (glm::length(glm::vec2(a.center.x - area.center.x, a.center.z - area.center.z)) > 0.05f)
      others.push_back(a);
  };
  if (aroundSolid) {
    for (const FloorView::Roller& r : _floor.rollers())
      if (r.open) other(r.area);
    for (const FloorView::Machine& m : _floor.machines())
      if (m.open) other(m.area);
  }
  // The avatar stops within its arrival distance of the spot: the margins allow for it.
  const float stopSlack = BotSteering().arriveRadius + 0.05f;
  const auto good = [&](glm::vec3 p) {
    if (!area.Contains(p, kAvatarRadius - kContactSlack - stopSlack) || inSolid(p)) return false;
    for (const FloorArea& o : others)
      if (o.Contains(p, kAvatarRadius + kContactSlack + stopSlack)) return false;
    return !mesh || mesh->SamplePosition(p, 0.05f).has_value();
  };
  if (good(aim)) return aim;
  std::optional<glm::vec3> best;
  for (float d = 0.5f; d <= 2.4f; d += 0.1f)
    for (int k = 0; k < 24; ++k) {
      const float a = static_cast<float>(k) * 6.2831853f / 24.0f;
      const glm::vec3 p = area.center + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * d;
      if (good(p) && (!best || FlatDistance(p, from) < FlatDistance(*best, from))) best = p;
    }
  return best ? *best : aim;
}

glm::vec3 AutoplayBot::BackOffPoint(const FloorArea& area) const {
  const glm::vec3 from = _floor.avatar().at;
  glm::vec2 dir(from.x - area.center.x, from.z - area.center.z);
  dir = glm::length(dir) > 1e-3f ? glm::normalize(dir) : glm::vec2(0.0f, -1.0f);
  const glm::vec3 out = area.center + glm::vec3(dir.x, 0.0f, dir.y) * (ReachOf(area, dir) + 1.2f);
  if (const engine::NavMesh* mesh = _floor.navMesh())
    if (auto on = mesh->NearestPoint(out)) return *on;
  return out;
}

bool AutoplayBot::PathCrossesBoundary(glm::vec3 from, glm::vec3 to) const {
  if (_floor.ropeBoundaries().empty()) return false;
  std::vector<glm::vec3> path;
  if (const engine::NavMesh* mesh = _floor.navMesh()) path = mesh->FindPath(from, to);
  if (path.empty()) path = {from, to};
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    for (const FloorArea& boundary : _floor.ropeBoundaries())
      if (boundary.Crosses(path[i], path[i + 1])) return true;
  return false;
}

// ---- Choosing -----------------------------------------------------------------------------------

bool AutoplayBot::Blocked(Task task, int target) const {
  const auto it = _aside.find({static_cast<int>(task), target});
  return it != _aside.end() && it->second > _now;
}

void AutoplayBot::PutAside(Task task, int target, double seconds) {
  _aside[{static_cast<int>(task), target}] = _now + seconds;
}

AutoplayBot::Job AutoplayBot::Make(Task task, int target, glm::vec3 standAt) const {
  Job job;
  job.task = task;
  job.target = target;
  job.standAt = standAt;
  job.startedAt = _now;
  job.progressAt = _now;
  job.progress = 0;
  return job;
}

AutoplayBot::Job AutoplayBot::Choose() const {
  const FloorView& f = _floor;
  const FloorView::Avatar& me = f.avatar();
  const auto nearest = [&](auto&& list, auto&& wanted, glm::vec3 from) -> int {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& item : list) {
      if (!wanted(item)) continue;
      const float d = FlatDistance(item.at, from);
      if (d < bestDistance) bestDistance = d, best = item.index;
    }
    return best;
  };
  const auto machineWantsRope = [&](const FloorView::Machine& m) {
    return m.open && m.freePlaces > 0;
  };
  const bool anyMachineWantsRope =
      std::any_of(f.machines().begin(), f.machines().end(), machineWantsRope);

  // Models by how much they want clothes: customers first, then bare ones, then those whose
  // garment the stack's top matches, then the emptiest box, then the nearest.
  const auto bestModel = [&]() -> int {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (const FloorView::Model& m : f.models()) {
      if (!m.open || Blocked(Task::DeliverClothes, m.index)) continue;
      float score = FlatDistance(me.at, m.boxAt) + static_cast<float>(m.boxCount) * 4.0f;
      if (m.hasCustomer) score -= 200.0f;
      if (!m.dressed && m.boxCount == 0) score -= 100.0f;
      if (score < bestScore) bestScore = score, best = m.index;
    }
    return best;
  };

  // The boss comes to call the avatar: met half way, so his walk ends soon (the game takes
  // the avatar to the office from there).
  if (f.boss().comingForAvatar) return Make(Task::MeetBoss, 0, f.boss().at);

  // 0. While the tutorial runs, the step it points at comes first, when it can be done.
  if (const std::optional<Job> step = TutorialStep()) return *step;

  // The colours a machine would sew from with this roller's rope plugged in as well.
  const auto sewnWith = [&](const FloorView::Machine& m, const FloorView::Roller& r) {
    std::vector<Pools::RopeColorType> sewn = m.ropeColors;
    if (std::find(sewn.begin(), sewn.end(), r.color) == sewn.end()) {
      sewn.push_back(r.color);
      std::sort(sewn.begin(), sewn.end());
    }
    return sewn;
  };
  // A machine sewing what a boss's mission wants is left as it is.
  const auto sewsForMission = [&](const FloorView::Machine& m) {
    return m.connectedRopes > 0 && f.MissionWants(m.garment, m.ropeColors);
  };
  // A machine a mission waits on, while a roller that would make it sew the wanted colours
  // stands on the floor, takes no other rope (it would sew the wrong colours until its spool
  // ran out): its rope comes when that roller has yarn again.
  const auto keptFor = [&](const FloorView::Machine& m, const FloorView::Roller& r) {
    if (f.MissionWants(m.garment, sewnWith(m, r))) return false;
    return std::any_of(f.rollers().begin(), f.rollers().end(), [&](const FloorView::Roller& o) {
      return o.open && f.MissionWants(m.garment, sewnWith(m, o));
    });
  };

  // 1. A rope in hand goes into a machine on this side of the boundaries: the nearest, or one
  // that it makes sew what a mission wants.
  if (me.carriedRoller) {
    const FloorView::Roller& r = f.rollers()[static_cast<std::size_t>(*me.carriedRoller)];
    // An empty spool's rope plugs in nowhere: it goes back to its roller, to be refilled;
    // short of the refill's first payment, the piles pay for it first (else the rope would
    // be offered to every machine in turn, for ever).
    if (!(r.clip > 0.0f) && f.tutorialPassed()) {
      const bool affordable = r.free || f.money() >= kPaymentStep;
      if (affordable && !Blocked(Task::RefillRoller, r.index))
        return Make(Task::RefillRoller, r.index, StandPoint(r.area, true));
      if (!affordable)
        if (const auto job = CollectRichestPile()) return *job;
    }
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (const FloorView::Machine& machine : f.machines()) {
      if (!machineWantsRope(machine) || sewsForMission(machine) || keptFor(machine, r) ||
          Blocked(Task::PlugRope, machine.index) || PathCrossesBoundary(me.at, machine.at))
        continue;
      float score = FlatDistance(machine.at, me.at);
      if (f.MissionWants(machine.garment, sewnWith(machine, r))) score -= 100.0f;
      if (score < bestScore) bestScore = score, best = machine.index;
    }
    if (best >= 0) return Make(Task::PlugRope, best, StandPoint(f.machines()[best].area, true));
  }

  // One thing at a time: clothes in hand are taken where they go before anything else.
  if (!_style.batching && me.stack > 0) {
    if (const auto job = BossBoxToFill()) return *job;
    const int m = bestModel();
    if (m >= 0) return Make(Task::DeliverClothes, m, StandPoint(f.models()[m].boxArea));
  }

  // 1b. A mission's machine waits for a colour whose rope feeds a machine that sews for no
  // mission (an endless spool never frees it): the avatar takes that rope off (the last one
  // plugged comes off first) and rule 1 brings it over.
  if (!me.carriedRoller && f.tutorialPassed()) {
    for (const FloorView::Machine& x : f.machines()) {
      if (!x.open || x.connectedRopes <= 0 || x.lastRoller < 0 || sewsForMission(x) ||
          Blocked(Task::TakeRopeOff, x.index))
        continue;
      const FloorView::Roller& r = f.rollers()[static_cast<std::size_t>(x.lastRoller)];
      if (!(r.clip > 0.0f)) continue;  // a run-out rope would plug in nowhere
      const bool wanted =
          std::any_of(f.machines().begin(), f.machines().end(), [&](const FloorView::Machine& m) {
            return m.index != x.index && machineWantsRope(m) &&
                   f.MissionWants(m.garment, sewnWith(m, r)) &&
                   FlatDistance(r.at, m.at) <= me.ropeReach - 1.0f &&
                   !PathCrossesBoundary(r.at, m.at);
          });
      if (wanted) return Make(Task::TakeRopeOff, x.index, StandPoint(x.area, true));
    }
  }

  // 2. A machine with a free rope place gets an idle roller's rope. Where the boss's missions
  // want a garment in certain colours, the ropes that sew it are brought to its machine first,
  // and a machine sewing what a mission wants is left as it is.
  if (!me.carriedRoller && anyMachineWantsRope) {
    int bestRoller = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (const FloorView::Machine& m : f.machines()) {
      if (!machineWantsRope(m)) continue;
      if (sewsForMission(m)) continue;
      for (const FloorView::Roller& r : f.rollers()) {
        if (!r.open || !r.canTakeRope || r.plugged || Blocked(Task::TakeRope, r.index) ||
            keptFor(m, r))
          continue;
        // Past the tutorial a rope snaps back beyond its reach: only a machine well within it.
        if (f.tutorialPassed() && FlatDistance(r.at, m.at) > me.ropeReach - 1.0f) continue;
        float d = FlatDistance(r.at, m.at) + FlatDistance(me.at, r.at);
        if (f.MissionWants(m.garment, sewnWith(m, r))) d -= 100.0f;
        if (d < bestDistance && !PathCrossesBoundary(r.at, m.at))
          bestDistance = d, bestRoller = r.index;
      }
    }
    if (bestRoller >= 0)
      return Make(Task::TakeRope, bestRoller, StandPoint(f.rollers()[bestRoller].area, true));

    // 3. No rope to take: refill an empty roller when the money allows.
    const int r = nearest(
        f.rollers(),
        [&](const FloorView::Roller& roller) {
          return roller.open && !roller.plugged && !roller.carried && roller.clip <= 0.0f &&
                 roller.refillValue > 0 && !roller.infinite &&
                 (roller.free || f.money() >= kPaymentStep) &&
                 !Blocked(Task::RefillRoller, roller.index);
        },
        me.at);
    if (r >= 0) return Make(Task::RefillRoller, r, StandPoint(f.rollers()[r].area, true));
  }

  // 3b. A station seen selling a worker upgrade the money now covers (the HR room's).
  if (const auto job = WorkerStationToVisit()) return *job;

  // 4. Pads. A rewarded pad whose ad is ready costs nothing; of the money pads, PlanPads says
  // which the money is kept for.
  const PadPlan plan = PlanPads(f, _style.lookAhead);
  const int wantCost = plan.wantCost;
  const auto padRank = [&](const FloorView::Pad& p) { return plan.Rank(p); };
  const int keepFor = plan.keepFor;
  {
    int best = -1;
    int bestCost = std::numeric_limits<int>::max();
    for (const FloorView::Pad& p : f.pads()) {
      if (!p.reachable || p.open) continue;
      const bool ad = p.rewarded && p.hasReward && !p.adAsked && !_adTried.contains(p.index);
      const int cost = ad ? 0 : p.cost;
      // A money pad shows no price until it has read it: not yet.
      if (!ad && (p.rewarded || cost <= 0 || cost > f.money() || f.money() < kPaymentStep ||
                  padRank(p) > keepFor))
        continue;
      if (Blocked(ad ? Task::WatchAd : Task::PayPad, p.index)) continue;
      if (!_style.lookAhead) {
        // What it sees it can pay, the nearest first.
        const int d = static_cast<int>(FlatDistance(p.at, me.at) * 100.0f);
        if (d < bestCost) bestCost = d, best = p.index;
      } else if (cost < bestCost) {
        bestCost = cost, best = p.index;
      }
    }
    if (best >= 0) {
      const FloorView::Pad& p = f.pads()[best];
      const bool ad = p.rewarded && p.hasReward;
      return Make(ad ? Task::WatchAd : Task::PayPad, best, StandPoint(p.area));
    }
  }

  // 5. Everything bought: out. The boss's missions open something worth having, so while an
  // open machine sews a garment a mission still wants the bot stays on, for a while at most.
  if (f.exitGate() && EverythingBought()) {
    const bool waitForMissions =
        MissionFillable() && _allOpenSince && _now - *_allOpenSince < kMissionPatience;
    if (!waitForMissions && !Blocked(Task::ExitLevel, 0))
      return Make(Task::ExitLevel, 0, f.exitGateArea() ? f.exitGateArea()->center : *f.exitGate());
  }

  // 6. Money to spare: an upgrade station not looked into lately.
  if (const auto job = StationToVisit(wantCost)) return *job;

  const bool modelBare = std::any_of(f.models().begin(), f.models().end(), [](const auto& m) {
    return m.open && !m.dressed && m.boxCount == 0;
  });

  // Money on the piles that would pay the pad it is kept for: picked up before any carrying
  // (a busy floor would otherwise keep the bot carrying while the piles grow).
  {
    long onPiles = 0;
    for (const FloorView::Model& m : f.models())
      if (m.open && m.hasPile) onPiles += m.moneyOnPile;
    if (wantCost != std::numeric_limits<int>::max() && f.money() < wantCost &&
        f.money() + onPiles >= wantCost) {
      if (const auto job = CollectRichestPile()) return *job;
    }
  }

  // 7. Clothes a mission box wants go there: its missions open something on the floor.
  if (const auto job = BossBoxToFill()) return *job;

  // A full stack, or clothes while a model stands bare, go to a model.
  if (me.stack > 0 && (me.stack >= me.capacity || modelBare)) {
    const int m = bestModel();
    if (m >= 0) return Make(Task::DeliverClothes, m, StandPoint(f.models()[m].boxArea));
  }

  // 8. Clothes waiting in machine boxes: a box of what a mission wants first (the workers
  // would carry it to the models), then the fullest.
  if (me.stack < me.capacity) {
    int best = -1;
    const auto wanted = [&](const FloorView::Machine& m) {
      return f.MissionWants(m.garment, m.ropeColors);
    };
    for (const FloorView::Machine& m : f.machines()) {
      if (!m.open || m.boxCount <= 0 || Blocked(Task::TakeClothes, m.index)) continue;
      if (!_style.batching) {
        // The nearest box with clothes in it.
        if (best < 0 ||
            FlatDistance(m.boxAt, me.at) < FlatDistance(f.machines()[best].boxAt, me.at))
          best = m.index;
        continue;
      }
      const FloorView::Machine* b = best >= 0 ? &f.machines()[best] : nullptr;
      if (!b || wanted(m) > wanted(*b) || (wanted(m) == wanted(*b) && m.boxCount > b->boxCount))
        best = m.index;
    }
    if (!_style.batching) {
      // Whatever is nearer: the clothes in a box, or the money on a pile (the one next to the
      // model it just dressed, as often as not).
      int pile = -1;
      for (const FloorView::Model& m : f.models())
        if (m.open && m.hasPile && m.moneyOnPile > 0 && !Blocked(Task::CollectMoney, m.index) &&
            (pile < 0 ||
             FlatDistance(m.pileAt, me.at) < FlatDistance(f.models()[pile].pileAt, me.at)))
          pile = m.index;
      if (pile >= 0 && (best < 0 || FlatDistance(f.models()[pile].pileAt, me.at) <
                                        FlatDistance(f.machines()[best].boxAt, me.at)))
        return Make(Task::CollectMoney, pile, StandPoint(f.models()[pile].pileArea));
    }
    if (best >= 0) return Make(Task::TakeClothes, best, StandPoint(f.machines()[best].boxArea));
  }

  // 9. The rest of the stack.
  if (me.stack > 0) {
    const int m = bestModel();
    if (m >= 0) return Make(Task::DeliverClothes, m, StandPoint(f.models()[m].boxArea));
  }

  // 10. Money on the piles.
  if (const auto job = CollectRichestPile()) return *job;

  // 11. Nothing worth doing: wait at a working machine's box, where the next clothes land.
  const int m = nearest(
      f.machines(),
      [](const FloorView::Machine& machine) { return machine.open && machine.working; }, me.at);
  Job wait = Make(Task::Wait, m, m >= 0 ? StandPoint(f.machines()[m].boxArea) : me.at);
  return wait;
}

int AutoplayBot::SavingFor() const {
  return PlanPads(_floor, _style.lookAhead).wantCost;
}

std::pair<int, int> AutoplayBot::StationKey(const FloorArea& station) {
  return {static_cast<int>(std::lround(station.center.x * 10.0f)),
          static_cast<int>(std::lround(station.center.z * 10.0f))};
}

std::optional<AutoplayBot::Job> AutoplayBot::StationToVisit(int savingFor) const {
  const FloorView& f = _floor;
  if (f.money() < kShopMoney) return std::nullopt;
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  const auto& stations = f.upgradeStations();
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const auto key = StationKey(stations[i]);
    if (const auto seen = _stationSeenAt.find(key);
        seen != _stationSeenAt.end() && _now - seen->second < kStationRevisit)
      continue;
    // A station whose cheapest upgrade was seen dearer than the money spares is left alone.
    const auto workers = _stationWorkerCheapest.find(key);
    const bool forWorkers =
        workers != _stationWorkerCheapest.end() && Affordable(workers->second, f.money());
    if (const auto cheapest = _stationCheapest.find(key);
        !forWorkers && cheapest != _stationCheapest.end() &&
        !WorthBuying(cheapest->second, f.money(), savingFor))
      continue;
    const float d = FlatDistance(stations[i].center, f.avatar().at);
    if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
  }
  if (best < 0) return std::nullopt;
  return Make(Task::VisitStation, best, stations[static_cast<std::size_t>(best)].center);
}

std::optional<AutoplayBot::Job> AutoplayBot::WorkerStationToVisit() const {
  const FloorView& f = _floor;
  const auto& stations = f.upgradeStations();
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const auto key = StationKey(stations[i]);
    const auto workers = _stationWorkerCheapest.find(key);
    if (workers == _stationWorkerCheapest.end() || !Affordable(workers->second, f.money()))
      continue;
    if (const auto seen = _stationSeenAt.find(key);
        seen != _stationSeenAt.end() && _now - seen->second < kStationRevisit)
      continue;
    return Make(Task::VisitStation, static_cast<int>(i), stations[i].center);
  }
  return std::nullopt;
}

std::optional<std::pair<glm::vec2, AutoplayBot::Stats::Purchase>> AutoplayBot::NextPurchase(
    bool offer) const {
  Stats::Purchase purchase;
  purchase.time = _now;
  purchase.levelCounter = _floor.levelCounter();
  purchase.offer = offer;
  if (!offer) {
    // With money: the cheapest upgrade worth its price.
    const int savingFor = SavingFor();
    const PanelView::Entry* cheapest = nullptr;
    for (const PanelView::Entry& e : _panel.entries())
      if (e.buyAt && e.price &&
          (IsWorkerUpgrade(e.type) ? Affordable(*e.price, _floor.money())
                                   : WorthBuying(*e.price, _floor.money(), savingFor)) &&
          (!cheapest || *e.price < *cheapest->price))
        cheapest = &e;
    if (cheapest) {
      purchase.upgrade = cheapest->name;
      purchase.type = cheapest->type;
      purchase.price = *cheapest->price;
      return std::pair{*cheapest->buyAt, purchase};
    }
    if (_videosThisVisit > 0) return std::nullopt;
  }
  // Free for a video: what a willing player takes.
  for (const PanelView::Entry& e : _panel.entries())
    if (e.videoAt && e.videoReady) {
      purchase.upgrade = e.name;
      purchase.type = e.type;
      purchase.video = true;
      return std::pair{*e.videoAt, purchase};
    }
  return std::nullopt;
}

void AutoplayBot::Tap(engine::InputState& input, glm::vec2 at) {
  input.PointerDown(kBotPointer, at);
  _pointerUpAt = at;
  _lastPressAt = _now;
}

void AutoplayBot::UsePanels(engine::InputState& input) {
  if (_pointerUpAt) {
    input.PointerUp(kBotPointer, *_pointerUpAt);
    _pointerUpAt.reset();
    return;
  }
  if (_pressingBack) {
    input.GamepadButtonUp(engine::GamepadButton::East);
    _pressingBack = false;
    return;
  }
  const auto decline = [&] {
    input.SetGamepadConnected(true);
    input.GamepadButtonDown(engine::GamepadButton::East);
    _pressingBack = true;
    ++_stats.popupsClosed;
  };
  if (_floor.popupOpen()) {
    // An offer pop-up holds the avatar: taken by its video when one is ready, else declined
    // with the pad's B, as a player would.
    if (_popupSeenAt < 0.0) {
      _popupSeenAt = _now;
      _readFor = Draw(_style.popupPauseMin, _style.popupPauseMax);
    }
    if (_offerPressed || !_panel.open() || !_panel.popup()) {
      // Pressed and still standing, or never readable: not to be waited on for ever.
      if (_now - _popupSeenAt > kPopupPatience + _readFor) decline();
      return;
    }
    if (_now - _popupSeenAt < _readFor) return;  // still reading it
    if (const auto next = NextPurchase(true)) {
      Tap(input, next->first);
      _offerPressed = true;
      ++_stats.offersTaken;
      _stats.purchases.push_back(next->second);
    } else if (_now - _popupSeenAt > kPopupPatience + _readFor) {
      decline();  // no video came ready meanwhile
    }
    return;
  }
  _popupSeenAt = -1.0;
  _offerPressed = false;
  // A station's panel, while the bot stands on the station it went to.
  if (_job.task != Task::VisitStation || _job.arrivedAt < 0.0 || !_panel.open() || _panel.popup() ||
      _stationDone)
    return;
  const auto& stations = _floor.upgradeStations();
  const auto index = static_cast<std::size_t>(_job.target);
  if (index < stations.size()) {
    const auto key = StationKey(stations[index]);
    int cheapest = std::numeric_limits<int>::max();
    int forWorkers = std::numeric_limits<int>::max();
    for (const PanelView::Entry& e : _panel.entries())
      if (e.price && *e.price > 0) {
        cheapest = std::min(cheapest, *e.price);
        if (IsWorkerUpgrade(e.type)) forWorkers = std::min(forWorkers, *e.price);
      }
    if (cheapest != std::numeric_limits<int>::max())
      _stationCheapest[key] = cheapest;
    else
      _stationCheapest.erase(key);
    if (forWorkers != std::numeric_limits<int>::max())
      _stationWorkerCheapest[key] = forWorkers;
    else
      _stationWorkerCheapest.erase(key);
  }
  if (_panelSeenAt < 0.0) {
    _panelSeenAt = _now;
    _panelReadFor = Draw(_style.popupPauseMin, _style.popupPauseMax);
  }
  if (_now - _panelSeenAt < _panelReadFor) return;  // reading what the panel sells
  if (_now - _lastPressAt < kPressGap) return;
  if (const auto next = NextPurchase(false)) {
    Tap(input, next->first);
    if (next->second.video) {
      ++_videosThisVisit;
      ++_stats.upgradesByVideo;
    } else {
      ++_stats.upgradesBought;
    }
    _stats.purchases.push_back(next->second);
  } else {
    _stationDone = true;
  }
}

int AutoplayBot::CarriedFor(int index) const {
  const FloorView::BossBox& box = _floor.bossBoxes()[static_cast<std::size_t>(index)];
  if (!box.Wants()) return 0;
  int n = 0;
  for (const FloorView::Carried& cloth : _floor.avatar().carried)
    if (_floor.BoxTakes(box, cloth)) ++n;
  return std::min(n, box.desired - box.collected);
}

std::optional<AutoplayBot::Job> AutoplayBot::BossBoxToFill() const {
  const FloorView& f = _floor;
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (const FloorView::BossBox& box : f.bossBoxes()) {
    if (CarriedFor(box.index) <= 0 || Blocked(Task::DeliverToBoss, box.index)) continue;
    const float d = FlatDistance(box.at, f.avatar().at);
    if (d < bestDistance) bestDistance = d, best = box.index;
  }
  if (best < 0) return std::nullopt;
  return Make(Task::DeliverToBoss, best,
              StandPoint(f.bossBoxes()[static_cast<std::size_t>(best)].area));
}

std::optional<AutoplayBot::Job> AutoplayBot::CollectRichestPile() const {
  const FloorView& f = _floor;
  int best = -1;
  for (const FloorView::Model& m : f.models()) {
    if (!m.open || !m.hasPile || m.moneyOnPile <= 0 || Blocked(Task::CollectMoney, m.index))
      continue;
    if (best < 0 || m.moneyOnPile > f.models()[best].moneyOnPile) best = m.index;
  }
  if (best < 0) return std::nullopt;
  return Make(Task::CollectMoney, best, StandPoint(f.models()[best].pileArea));
}

std::optional<AutoplayBot::Job> AutoplayBot::TutorialStep() const {
  const FloorView& f = _floor;
  const std::optional<glm::vec3> target = f.tutorialTarget();
  if (!target) return std::nullopt;
  const FloorView::Avatar& me = f.avatar();
  // The step's marker stands over its target: the nearest thing of a kind the step can mean.
  constexpr float kNear = 1.5f;
  for (const FloorView::Pad& p : f.pads())
    if (p.reachable && !p.open && FlatDistance(p.at, *target) < kNear) {
      if (p.cost <= 0 || p.cost > f.money() || Blocked(Task::PayPad, p.index)) return std::nullopt;
      return Make(Task::PayPad, p.index, StandPoint(p.area));
    }
  for (const FloorView::Machine& m : f.machines()) {
    if (!m.open) continue;
    if (FlatDistance(m.boxAt, *target) < kNear) {
      // Picking up: wait in the box for the first garment.
      if (me.stack >= me.capacity || Blocked(Task::TakeClothes, m.index)) return std::nullopt;
      return Make(m.boxCount > 0 ? Task::TakeClothes : Task::Wait, m.index, StandPoint(m.boxArea));
    }
    if (FlatDistance(m.at, *target) < kNear) {
      if (!me.carriedRoller || Blocked(Task::PlugRope, m.index)) return std::nullopt;
      return Make(Task::PlugRope, m.index, StandPoint(m.area, true));
    }
  }
  for (const FloorView::Roller& r : f.rollers())
    if (r.open && FlatDistance(r.at, *target) < kNear) {
      if (me.carriedRoller || !r.canTakeRope || Blocked(Task::TakeRope, r.index))
        return std::nullopt;
      return Make(Task::TakeRope, r.index, StandPoint(r.area, true));
    }
  for (const FloorView::Model& m : f.models())
    if (m.open && (FlatDistance(m.at, *target) < kNear || FlatDistance(m.boxAt, *target) < kNear)) {
      if (me.stack == 0 || Blocked(Task::DeliverClothes, m.index)) return std::nullopt;
      return Make(Task::DeliverClothes, m.index, StandPoint(m.boxArea));
    }
  return std::nullopt;
}

// ---- Watching a job -----------------------------------------------------------------------------

long AutoplayBot::ProgressOf(const Job& job) const {
  const FloorView& f = _floor;
  const auto at = [](const auto& list, int i) { return list[static_cast<std::size_t>(i)]; };
  switch (job.task) {
    case Task::TakeClothes:
    case Task::DeliverClothes:
    case Task::DeliverToBoss:
      return f.avatar().stack;
    case Task::RefillRoller:
      return at(f.rollers(), job.target).refillValue;
    case Task::CollectMoney:
      return at(f.models(), job.target).moneyOnPile;
    case Task::PayPad:
      return at(f.pads(), job.target).cost;
    case Task::TakeRope:
    case Task::TakeRopeOff:
      return f.avatar().takingRope ? 1 : 0;
    default:
      return 0;
  }
}

float AutoplayBot::ReenterAfter(Task task) const {
  switch (task) {
    case Task::PlugRope:
      return 1.0f;
    case Task::TakeRope:
    case Task::TakeRopeOff:
      return 1.5f;
    case Task::RefillRoller:
      return 1.5f;
    case Task::DeliverClothes:
    case Task::DeliverToBoss:
      return 1.0f;
    default:
      return 0.0f;
  }
}

bool AutoplayBot::Finished(Job& job, bool& failed) const {
  failed = false;
  const FloorView& f = _floor;
  const FloorView::Avatar& me = f.avatar();
  const bool there = job.arrivedAt >= 0.0;
  const double still = _now - std::max(job.progressAt, job.arrivedAt);
  if (_now - job.startedAt > kJobTimeout || job.reentries > 3) {
    // Refilling a free roller takes one step per entry: many entries are its way.
    const bool refilling = job.task == Task::RefillRoller && job.reentries <= 40;
    if (!refilling || _now - job.startedAt > kJobTimeout) return failed = true;
  }
  const auto at = [](const auto& list, int i) { return list[static_cast<std::size_t>(i)]; };
  switch (job.task) {
    case Task::None:
      return true;
    case Task::TakeRope: {
      if (me.carriedRoller) return true;
      const FloorView::Roller r = at(f.rollers(), job.target);
      return failed = !r.canTakeRope && !me.takingRope;
    }
    case Task::TakeRopeOff: {
      if (me.carriedRoller) return true;
      const FloorView::Machine m = at(f.machines(), job.target);
      return failed = !m.open || m.connectedRopes <= 0;
    }
    case Task::PlugRope: {
      if (!me.carriedRoller) return true;
      const FloorView::Machine m = at(f.machines(), job.target);
      return failed = !m.open || m.freePlaces <= 0;
    }
    case Task::RefillRoller: {
      const FloorView::Roller r = at(f.rollers(), job.target);
      // A carried rope whose spool shows empty yet asks no refill (it can happen) is taken
      // home all the same: the job ends when it is dropped, not at once, again and again.
      if (r.carried && r.refillValue <= 0) return false;
      if (r.refillValue <= 0 || r.canTakeRope || r.clip > 0.999f) return true;
      return failed = !r.free && f.money() < kPaymentStep;
    }
    case Task::TakeClothes: {
      if (me.stack >= me.capacity) return true;
      const FloorView::Machine m = at(f.machines(), job.target);
      return there && m.boxCount == 0 && still > 0.5;
    }
    case Task::DeliverClothes:
      return me.stack == 0;
    case Task::CollectMoney: {
      // A pile that customers fill as fast as it is emptied is left after a while: there may
      // be better things to do with what was picked up.
      const FloorView::Model m = at(f.models(), job.target);
      return there && ((m.moneyOnPile <= 0 && still > 0.4) || _now - job.arrivedAt > kPileStay);
    }
    case Task::PayPad: {
      const FloorView::Pad p = at(f.pads(), job.target);
      if (p.open) return true;
      if (there && f.money() < kPaymentStep) return failed = true;
      return failed = there && still > 8.0;
    }
    case Task::WatchAd: {
      const FloorView::Pad p = at(f.pads(), job.target);
      if (p.open) return true;
      // The ad ran and the avatar is free again, the pad still closed: it will not ask again.
      return failed = job.sawHold && me.canMove;
    }
    case Task::ExitLevel:
      return false;  // ends with the level
    case Task::VisitStation:
      if (_stationDone) return true;
      // The panel opens a second after stepping on; one that never does is left.
      return failed = there && still > 4.0 && !_panel.open();
    case Task::MeetBoss:
      // Over once the boss has stopped coming (he has reached the avatar, or gone back).
      return !f.boss().comingForAvatar;
    case Task::DeliverToBoss:
      return CarriedFor(job.target) == 0;
    case Task::Wait:
      return _now - job.startedAt >= kWaitLookAgain;
  }
  return true;
}

// ---- Each frame ---------------------------------------------------------------------------------

glm::vec2 AutoplayBot::Drive(float dt) {
  const FloorView::Avatar& me = _floor.avatar();
  Job& job = _job;
  if (job.backingOff) {
    _steering.SetGoal(job.backOffTo);
    if (_steering.Arrived(me.at) || _steering.StuckCount() > 2) {
      job.backingOff = false;
      job.arrivedAt = -1.0;
      job.progressAt = _now;
    }
  }
  if (job.task == Task::MeetBoss && _floor.boss().present &&
      FlatDistance(job.standAt, _floor.boss().at) > 1.0f)
    job.standAt = _floor.boss().at;  // he walks too: towards where he is now
  if (!job.backingOff) {
    _steering.SetGoal(job.standAt);
    if (_steering.Arrived(me.at) && job.arrivedAt < 0.0) job.arrivedAt = _now;
  }
  const long progress = ProgressOf(job);
  if (progress != job.progress) {
    job.progress = progress;
    job.progressAt = _now;
  }
  const float reenter = ReenterAfter(job.task);
  if (!job.backingOff && job.arrivedAt >= 0.0 && reenter > 0.0f &&
      _now - std::max(job.progressAt, job.arrivedAt) > reenter) {
    // Its effect comes on entering: step out and walk in again.
    const FloorArea* area = nullptr;
    if (job.task == Task::PlugRope || job.task == Task::TakeRopeOff)
      area = &_floor.machines()[job.target].area;
    if (job.task == Task::TakeRope || job.task == Task::RefillRoller)
      area = &_floor.rollers()[job.target].area;
    if (job.task == Task::DeliverClothes) area = &_floor.models()[job.target].boxArea;
    if (job.task == Task::DeliverToBoss) area = &_floor.bossBoxes()[job.target].area;
    if (area) {
      job.backingOff = true;
      job.backOffTo = BackOffPoint(*area);
      ++job.reentries;
      _steering.SetGoal(job.backOffTo);
    }
  }
  const int stuckBefore = _steering.StuckCount();
  const glm::vec2 stick = _steering.Steer(_floor.navMesh(), me.at, dt);
  if (_steering.StuckCount() > stuckBefore) {
    ++_stats.timesStuck;
    _stats.stuckSeconds += _steering.stuckSeconds + _steering.sidestepSeconds;
  }
  return stick;
}

glm::vec2 AutoplayBot::Wander(glm::vec2 stick, float dt) {
  if (!_style.Wanders() || glm::length(stick) < 1e-3f || !_steering.HasGoal()) return stick;
  _wanderPhase += _wanderSpeed * dt;
  // Straight again near the goal, so it stops where it meant to.
  const float toGoal = FlatDistance(_floor.avatar().at, _steering.Goal());
  const float fade = std::clamp((toGoal - 1.0f) / 1.5f, 0.0f, 1.0f);
  const float a = _style.wanderAngle * std::sin(_wanderPhase) * fade;
  const float c = std::cos(a), s = std::sin(a);
  return {c * stick.x - s * stick.y, s * stick.x + c * stick.y};
}

void AutoplayBot::KeepOutOfTheExit() {
  // The exit gate ends the level on entering: only the exit job may walk in. A step that
  // would touch it turns straight away from it instead.
  const std::optional<FloorArea> gate = _floor.exitGateArea();
  if (_job.task == Task::ExitLevel || !gate || glm::length(_stick) < 1e-3f) return;
  const glm::vec3 at = _floor.avatar().at;
  const glm::vec3 ahead = at + glm::vec3(_stick.x, 0.0f, _stick.y) * 0.6f;
  if (!gate->Contains(ahead, kAvatarRadius + 0.1f)) return;
  glm::vec2 away(at.x - gate->center.x, at.z - gate->center.z);
  _stick = glm::length(away) > 1e-3f ? glm::normalize(away) : glm::vec2(0.0f, -1.0f);
}

void AutoplayBot::DontLingerAtMachines(float dt) {
  // Past the tutorial, an empty-handed avatar that stays half a second in a machine's trigger
  // takes a rope off it. Walks that graze a machine leave it again before that: after
  // kLingerLimit inside, the stick points straight out until the avatar is clear.
  const FloorView::Avatar& me = _floor.avatar();
  const FloorArea* inside = nullptr;
  if (_floor.tutorialPassed() && !me.carriedRoller && _job.task != Task::TakeRope &&
      _job.task != Task::TakeRopeOff)
    for (const FloorView::Machine& m : _floor.machines())
      if (m.open && m.connectedRopes > 0 && m.area.Contains(me.at, kAvatarRadius + kContactSlack))
        inside = &m.area;
  if (!inside) {
    _insideMachine = 0.0f;
    return;
  }
  _insideMachine += dt;
  if (_insideMachine >= kLingerLimit) _stick = inside->WayOut(me.at);
}

bool AutoplayBot::EverythingBought() const {
  // A rewarded pad whose ad was asked for, or that has no video to offer, counts as bought.
  const auto& pads = _floor.pads();
  return std::all_of(pads.begin(), pads.end(), [&](const FloorView::Pad& p) {
    return p.open || (p.rewarded && (!p.hasReward || p.adAsked || _adTried.contains(p.index)));
  });
}

bool AutoplayBot::MissionFillable() const {
  const auto& machines = _floor.machines();
  const auto& boxes = _floor.bossBoxes();
  return std::any_of(boxes.begin(), boxes.end(), [&](const FloorView::BossBox& b) {
    return b.Wants() && std::any_of(machines.begin(), machines.end(),
                                    [&](const auto& m) { return m.open && m.garment == b.pool; });
  });
}

void AutoplayBot::LetGo() {
  _job = {};
  _steering.Stop();
}

void AutoplayBot::Update(engine::InputState& input, float dt) {
  _now += dt;
  ++_stats.frames;
  _floor.Refresh();
  if (_floor.levelChanged() || _floor.levelCounter() != _levelCounter) {
    // A new level (or the same one opened afresh): every plan starts over.
    if (_job.task == Task::ExitLevel) ++_stats.jobsDone;
    _levelCounter = _floor.levelCounter();
    _job = {};
    _steering.Stop();
    _aside.clear();
    _adTried.clear();
    _stationSeenAt.clear();
    _stationCheapest.clear();
    _stationWorkerCheapest.clear();
  }

  if (!EverythingBought())
    _allOpenSince.reset();
  else if (!_allOpenSince)
    _allOpenSince = _now;

  _stick = {0.0f, 0.0f};
  _panel.Refresh();
  UsePanels(input);
  const FloorView::Avatar& me = _floor.avatar();
  const bool carrying = me.carriedRoller.has_value();
  if (carrying && !_wasCarrying && _job.task != Task::TakeRope && _job.task != Task::TakeRopeOff)
    ++_stats.ropesUnasked;
  _wasCarrying = carrying;
  if (!me.present || !me.canMove || !_floor.navMesh()) {
    // The game holds the avatar (a camera move, an ad, the level changing): hands off.
    ++_stats.heldFrames;
    _heldFor += dt;
    _stats.longestHold = std::max(_stats.longestHold, _heldFor);
    if (_job.task == Task::WatchAd) _job.sawHold = true;
  } else {
    _heldFor = 0.0;
    // The boss coming for the avatar takes over from any job.
    if (_floor.boss().comingForAvatar && _job.task != Task::MeetBoss) _job = {};
    if (_job.task == Task::DeliverToBoss && me.stack < _stackBefore)
      _stats.bossDeliveries += _stackBefore - me.stack;
    _stackBefore = me.stack;
    bool failed = false;
    if (Finished(_job, failed)) {
      if (failed) {
        ++_stats.jobsGivenUp;
        PutAside(_job.task, _job.target, kPutAsideSeconds);
        if (_job.task == Task::WatchAd) _adTried[_job.target] = true;
      } else if (_job.task != Task::None && _job.task != Task::Wait) {
        ++_stats.jobsDone;
      }
      const Task before = _job.task;
      const int beforeTarget = _job.target;
      Job next = Choose();
      // Waiting on at the same place keeps the walk (and the idle count) going.
      if (before == Task::Wait && next.task == Task::Wait && next.target == beforeTarget) {
        _job.startedAt = _now;
      } else {
        if (_style.Hesitates() && (next.task != before || next.target != beforeTarget))
          _setOffAt = _now + Draw(_style.reactionMin, _style.reactionMax);
        if (_style.Wanders()) {
          _wanderPhase = Draw(0.0f, 6.2831853f);
          _wanderSpeed = 6.2831853f * _style.wanderRate * Draw(0.7f, 1.3f);
        }
        _job = next;
        _steering.Stop();
        _steering.SetSolids(_floor.Solids());
        if (_job.task == Task::VisitStation) {
          _panelSeenAt = -1.0;
          _stationDone = false;
          _videosThisVisit = 0;
          _stationSeenAt[StationKey(
              _floor.upgradeStations()[static_cast<std::size_t>(_job.target)])] = _now;
        }
      }
    }
    // Making up its mind: the stick stays where it is (the walk's watch does not run).
    if (_now < _setOffAt)
      _stick = {0.0f, 0.0f};
    else
      _stick = Wander(Drive(dt), dt);
    DontLingerAtMachines(dt);
    KeepOutOfTheExit();
    if (_job.task == Task::Wait) {
      ++_stats.idleFrames;
      _stats.idleSeconds += dt;
    }
  }
  input.SetGamepadConnected(true);
  input.SetGamepadLeftStick(_stick);
}

}  // namespace game
