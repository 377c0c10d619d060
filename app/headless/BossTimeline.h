// The boss's part of a headless run, per level: when the visit's steps happened (the walk up,
// the call, the tour, the order in the office, the avatar let go) and, for each mission, its
// target, how many clothes it collected and when it was completed. Watched after every frame
// from what the player sees (the boss's walk and words, the boxes' counts); a level's record is
// kept as it stood when the level ended. Game seconds since the run began.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {
class World;
}

namespace game {
class BossClothBox;
class BossNavmesh;
class Player;
}  // namespace game

namespace app {

class BossTimeline {
 public:
  struct Visit {
    std::optional<double> approach;  // the boss set off towards the avatar
    std::optional<double> called;    // he reached it: "Come To My Room NOW!"
    std::optional<double> tour;      // walking back, the avatar behind him
    std::optional<double> office;    // in the office: "Collect Materials To My Office!"
    std::optional<double> released;  // the avatar free again
  };
  struct Mission {
    int id = 0;
    int target = 0;
    int collected = 0;
    std::optional<double> completed;
  };
  struct Level {
    int levelCounter = 0;
    int levelId = 0;
    bool boss = false;
    Visit visit;
    std::vector<Mission> missions;
  };

  // Call after every frame.
  void Observe(engine::World& world);
  const std::vector<Level>& Levels() const { return _levels; }
  // The report's "boss" record: {"levels": [...]}, levels without an office left out.
  nlohmann::ordered_json ToJson() const;

 private:
  std::vector<Level> _levels;
  engine::ObjectRef<game::Player> _player;
  engine::ObjectRef<game::BossNavmesh> _boss;
  std::vector<engine::ObjectRef<game::BossClothBox>> _boxes;
};

}  // namespace app
