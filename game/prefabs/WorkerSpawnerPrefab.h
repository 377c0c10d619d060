// The HR room's people: the level's five workers, standing where the level places them and
// inactive until hired, the workers' entrance (a staff door drawn on the wall it stands
// against, with its sign) where job seekers come in, and the spawner that owns them. Put the
// spawner into the stage that opens the hiring area: opening it starts the job seekers' visits.
//
// Fields: workers (required: at least five floor places [x, z], world), entrance (required:
// {position [x, z] world, yaw = 0 (its +z faces into the floor), width = 1.6, label = "STAFF"}),
// takeClothTime (seconds of each leg of a carried cloth's flight, default 0.2).
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabLibrary.h"

namespace game {

struct WorkerSpawnerPrefab {
  static constexpr const char* kName = "WorkerSpawner";

  struct Door {
    glm::vec2 position{0.0f};
    float yaw = 0.0f;
    float width = 1.6f;
    std::string label = "STAFF";

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("position", self.position, kRequired);
      visit("yaw", self.yaw);
      visit("width", self.width);
      visit("label", self.label);
    }
  };
  struct Config {
    std::vector<glm::vec2> workers;
    Door entrance;
    float takeClothTime = 0.2f;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("workers", self.workers);
      visit("entrance", self.entrance);
      visit("takeClothTime", self.takeClothTime);
    }
  };

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);
};

}  // namespace game
