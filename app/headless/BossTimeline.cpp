/*
 * Builds one record per level by polling the running game instead of being told of its events.
 * Observe opens a record when the avatar object changes, then stamps the boss's steps and copies
 * the mission counts into the newest record. Earlier records are not touched again, and ToJson
 * reads them all for the report. Since a step is noticed by looking, its time is that of the first
 * observed frame that shows it.
 */
#include "app/headless/BossTimeline.h"

#include <string_view>

#include "engine/core/World.h"
#include "game/boss/Boss.h"
#include "game/boss/BossClothBox.h"
#include "game/boss/BossNavmesh.h"
#include "game/flow/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"

namespace app {

namespace {

// Keeps the first sighting: a condition true at 12.0 and still true at 12.5 leaves 12.0.
void Mark(std::optional<double>& at, bool happened, double now) {
  if (happened && !at) at = now;
}

// A step that never happened becomes JSON null, so its key is still written.
nlohmann::ordered_json Time(const std::optional<double>& at) {
  return at ? nlohmann::ordered_json(*at) : nlohmann::ordered_json(nullptr);
}

}  // namespace

void BossTimeline::Observe(engine::World& world) {
  const game::SaveManager* saves = game::SaveManager::Instance();
  game::Player* player = game::Player::Instance();
  if (!saves || !player) return;
  const double now = world.TimeData().time;
  // A new level's avatar: a new record, and its boss and boxes looked up once.
  if (player != _player.Get()) {
    _player = player;
    const game::Boss* boss = game::Boss::Instance();
    _boss = boss ? boss->BossNavmesh() : nullptr;
    _boxes.clear();
    for (game::BossClothBox* box : engine::FindObjectsOfType<game::BossClothBox>(true))
      _boxes.emplace_back(box);
    Level level;
    level.levelCounter = saves->state.levelCounter;
    if (const game::LevelManager* levels = game::LevelManager::Instance())
      level.levelId = levels->CurrentLevelID();
    level.boss = static_cast<bool>(_boss);
    _levels.push_back(level);
  }
  // Not empty here: the first avatar seen differs from the unset reference, so the branch above
  // has already pushed a record.
  Level& level = _levels.back();

  if (const game::BossNavmesh* boss = _boss.Get()) {
    using S = game::BossNavmesh::Statue;
    Visit& v = level.visit;
    const std::string_view saying = boss->Saying();
    Mark(v.approach, boss->statue == S::MoveToPlayer && !saves->state.isBossVisitedPlayer, now);
    Mark(v.called, saying == game::BossNavmesh::comeToMyRoom, now);
    Mark(v.tour, boss->statue == S::MoveToOffice, now);
    Mark(v.office, saying == game::BossNavmesh::officeGatherMaterial, now);
    // Tied to the office step because no popup is open before the visit either, and that must not
    // count as release. The office line must therefore be marked first.
    Mark(v.released, v.office && !player->isPopUpOn, now);
  }

  // Mission i belongs to box i. A box with no saved mission yet keeps a zeroed entry, which holds
  // its place.
  level.missions.resize(_boxes.size());
  for (std::size_t i = 0; i < _boxes.size(); ++i) {
    const game::BossClothBox* box = _boxes[i].Get();
    // Once the level is left its progress is cleared: the record keeps what it reached.
    const game::BossMission* saved = box ? box->Mission() : nullptr;
    if (!saved) continue;
    Mission& m = level.missions[i];
    m.id = box->id;
    m.target = box->desiredValue;
    m.collected = saved->collectedMaterials;
    Mark(m.completed, saved->isCompleted, now);
  }
}

nlohmann::ordered_json BossTimeline::ToJson() const {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const Level& l : _levels) {
    if (!l.boss && l.missions.empty()) continue;
    nlohmann::ordered_json missions = nlohmann::ordered_json::array();
    for (const Mission& m : l.missions)
      missions.push_back({{"id", m.id},
                          {"target", m.target},
                          {"collected", m.collected},
                          {"completedAt", Time(m.completed)}});
    // Stays null for a level that has boxes but no boss, which differs from a visit whose steps
    // are all null.
    nlohmann::ordered_json visit = nullptr;
    if (l.boss)
      visit = {{"approachAt", Time(l.visit.approach)},
               {"calledAt", Time(l.visit.called)},
               {"tourAt", Time(l.visit.tour)},
               {"officeAt", Time(l.visit.office)},
               {"releasedAt", Time(l.visit.released)}};
    levels.push_back({{"levelCounter", l.levelCounter},
                      {"levelId", l.levelId},
                      {"visit", visit},
                      {"missions", missions}});
  }
  return {{"levels", levels}};
}

}  // namespace app
