/*
 * Turns polled state into events by comparing each frame with the values last seen. Observe
 * handles the level change, unlocks, tutorial, money and sales in turn, then calls ObserveWorkers,
 * which relies on the level counter and avatar reference just updated. A different avatar object
 * is the signal to look up the models and workers again and take new baselines.
 */
#include "app/headless/RunTimeline.h"

#include "engine/core/World.h"
#include "game/balance/Upgrade.h"
#include "game/core/EnumNames.h"
#include "game/flow/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/shopfloor/Model.h"
#include "game/workers/PlayerUpgradesWorker.h"
#include "game/workers/WorkerStackController.h"

namespace app {

void RunTimeline::Observe(engine::World& world) {
  const game::SaveManager* saves = game::SaveManager::Instance();
  // With no save there is nothing to compare; the starting values are taken on the first frame
  // that has one.
  if (!saves) return;
  const game::SaveState& state = saves->state;
  const double now = world.TimeData().time;
  const game::LevelManager* levels = game::LevelManager::Instance();

  if (!_started) {
    // What the run starts with is not an event of the run: the pads a saved game had
    // already bought, its money and tutorial.
    _started = true;
    _levelCounter = state.levelCounter;
    _money = state.currentCurrencyAmount;
    _tutorialPassed = state.isTutorialPassed;
    for (const auto& e : state.inLevelSaves.unlockTypeUnlockStatueEntry)
      if (e.unlockStatue == 1)
        _seenUnlocks.insert(
            {_levelCounter, static_cast<int>(e.unlockType), static_cast<int>(e.object)});
  }

  if (state.levelCounter != _levelCounter) {
    // The entry needs the counter and id of the level that ended, so it is added before either is
    // updated.
    _levelEnds.push_back({_levelCounter, _levelId, now});
    _levelCounter = state.levelCounter;
  }
  if (levels) _levelId = levels->CurrentLevelID();

  for (const auto& e : state.inLevelSaves.unlockTypeUnlockStatueEntry) {
    if (e.unlockStatue != 1) continue;
    const auto key =
        std::make_tuple(_levelCounter, static_cast<int>(e.unlockType), static_cast<int>(e.object));
    // The key holds the level counter, so the same object opened in a later level is a new event.
    // insert gives false for a pad already seen, which drops it on the following frames.
    if (!_seenUnlocks.insert(key).second) continue;
    _unlocks.push_back({std::string(game::EnumName(e.object)),
                        std::string(game::EnumName(e.unlockType)), _levelCounter, now,
                        state.currentCurrencyAmount});
  }

  // Recorded once, when the flag turns true during the run; a save that had already passed the
  // tutorial leaves no time.
  if (state.isTutorialPassed && !_tutorialPassed && !_tutorialEnd) _tutorialEnd = now;
  _tutorialPassed = state.isTutorialPassed;

  const int money = state.currentCurrencyAmount;
  // Only the net change between two frames is seen: 50 gained and 20 paid in one frame count as 30
  // earned.
  if (money > _money) _earned += money - _money;
  if (money < _money) _spent += _money - money;
  _money = money;

  // Sales: each sale is one customer served. A level's models are looked up when its avatar
  // appears; their counts start at 0 with the level.
  game::Player* player = game::Player::Instance();
  const bool newAvatar = player != _player.Get();
  if (newAvatar) {
    _player = player;
    _models.clear();
    _soldSeen.clear();
    for (game::Model* m : engine::FindObjectsOfType<game::Model>(true)) {
      _models.emplace_back(m);
      _soldSeen.push_back(m->SoldCount());
    }
  }
  for (std::size_t i = 0; i < _models.size(); ++i) {
    const game::Model* m = _models[i].Get();
    if (!m) continue;
    // A model going from 3 to 5 sales adds 2. A count that fell adds nothing and becomes the new
    // baseline.
    if (m->SoldCount() > _soldSeen[i]) _served += m->SoldCount() - _soldSeen[i];
    _soldSeen[i] = m->SoldCount();
  }
  ObserveWorkers(now, newAvatar);
}

void RunTimeline::ObserveWorkers(double now, bool newAvatar) {
  if (newAvatar) {
    // A new level: the workers hired before (a loaded save) are not hires of the run.
    game::Player* player = _player.Get();
    _workerUpgrades =
        player ? player->gameObject().GetComponentInChildren<game::PlayerUpgradesWorker>(true)
               : nullptr;
    _hiredSeen = 0;
    // What the save had hired already (the upgrades may not have applied it yet). Read from
    // the record itself: the level's upgrade set may not be chosen yet on its first frame.
    if (const game::PlayerUpgradesWorker* u = _workerUpgrades.Get(); u && u->updateHire) {
      const game::Upgrade& hire = *u->updateHire;
      // The starting level holds unless the save has an entry for this upgrade type on this
      // object.
      int level = hire.startingLevel;
      if (const game::SaveManager* saves = game::SaveManager::Instance())
        for (const auto& e : saves->state.inLevelSaves.upgradeTypeUpgradeLevelEntries)
          if (e.upgradeType == hire.upgradeType && e.object == u->objectName)
            level = e.upgradeLevel;
      // The value at a level is the number of workers: values 0, 1, 2 and a saved level of 2 give
      // a baseline of 2. A level outside the table leaves it at 0.
      if (level >= 0 && level < static_cast<int>(hire.upgradeValues.size()))
        _hiredSeen = static_cast<int>(hire.upgradeValues[static_cast<std::size_t>(level)]);
    }
    _workerStacks.clear();
    _carriedSeen.clear();
    for (game::WorkerStackController* s :
         engine::FindObjectsOfType<game::WorkerStackController>(true)) {
      _workerStacks.emplace_back(s);
      _carriedSeen.push_back(s->DeliveredCount());
    }
  }
  const game::PlayerUpgradesWorker* upgrades = _workerUpgrades.Get();
  if (!upgrades) return;
  // A record is added as soon as the counter differs from the last one's, so a level without hires
  // is listed too.
  if (_workers.empty() || _workers.back().levelCounter != _levelCounter)
    _workers.push_back({_levelCounter, {}, 0});
  Workers& level = _workers.back();
  // Hire() is a running total: going from 1 to 3 within a frame adds two entries with the same
  // time.
  for (; _hiredSeen < upgrades->Hire(); ++_hiredSeen) level.hiredAt.push_back(now);
  for (std::size_t i = 0; i < _workerStacks.size(); ++i) {
    const game::WorkerStackController* s = _workerStacks[i].Get();
    if (!s) continue;
    // Only deliveries since the last look are added; the baseline taken at lookup keeps earlier
    // ones out.
    level.garmentsCarried += s->DeliveredCount() - _carriedSeen[i];
    _carriedSeen[i] = s->DeliveredCount();
  }
}

int RunTimeline::WorkersHired() const {
  int hired = 0;
  for (const Workers& w : _workers) hired += static_cast<int>(w.hiredAt.size());
  return hired;
}

nlohmann::ordered_json RunTimeline::ToJson() const {
  // Starting from an array makes a run without unlocks give [] rather than null.
  nlohmann::ordered_json unlocks = nlohmann::ordered_json::array();
  for (const Unlock& u : _unlocks)
    unlocks.push_back({{"object", u.object},
                       {"type", u.type},
                       {"levelCounter", u.levelCounter},
                       {"time", u.time},
                       {"money", u.money}});
  nlohmann::ordered_json levelEnds = nlohmann::ordered_json::array();
  for (const LevelEnd& l : _levelEnds)
    levelEnds.push_back({{"levelCounter", l.levelCounter}, {"id", l.levelId}, {"time", l.time}});
  nlohmann::ordered_json out;
  out["unlocks"] = unlocks;
  out["tutorialEnd"] = _tutorialEnd ? nlohmann::ordered_json(*_tutorialEnd) : nullptr;
  out["levelEnds"] = levelEnds;
  out["moneyEarned"] = _earned;
  out["moneySpent"] = _spent;
  out["customersServed"] = _served;
  nlohmann::ordered_json workers = nlohmann::ordered_json::array();
  for (const Workers& w : _workers)
    workers.push_back({{"levelCounter", w.levelCounter},
                       {"hired", w.hiredAt},
                       {"garmentsCarried", w.garmentsCarried}});
  out["workers"] = workers;
  return out;
}

}  // namespace app
