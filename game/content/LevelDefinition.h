// A level as its content file describes it: the floor, walls and static obstacles (which
// the navmesh is baked from), the avatar's start, and the placed prefabs with their
// configured fields. See content/README.md for the file format.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/content/JsonReader.h"

namespace game {

struct LevelDefinition {
  struct Wall {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float thickness = 0.3f;
    float height = 2.0f;
    glm::vec4 color{0.86f, 0.84f, 0.80f, 1.0f};

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("from", self.from, kRequired);
      visit("to", self.to, kRequired);
      visit("thickness", self.thickness);
      visit("height", self.height);
      visit("color", self.color);
    }
  };
  // A rectangle of floor joined to the level's first one, edge to edge: two of them make an L,
  // three make two rooms and the corridor between them.
  struct FloorPart {
    glm::vec2 size{0.0f};
    glm::vec2 center{0.0f};

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("size", self.size, kRequired);
      visit("center", self.center, kRequired);
    }
  };
  // One walkable rectangle of the floor, as [min, max] on (x, z).
  struct FloorRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };
  struct Obstacle {
    enum class Shape { Box, Cylinder };
    Shape shape = Shape::Box;
    glm::vec2 position{0.0f};
    glm::vec2 size{1.0f};  // box: width (x) and depth (z)
    float radius = 0.5f;   // cylinder
    float height = 1.0f;
    float yaw = 0.0f;  // degrees
    glm::vec4 color{0.55f, 0.58f, 0.62f, 1.0f};
  };
  struct PlayerStart {
    glm::vec2 position{0.0f};
    float yaw = 0.0f;
    float moveSpeed = 5.0f;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("position", self.position, kRequired);
      visit("yaw", self.yaw);
      visit("moveSpeed", self.moveSpeed);
    }
  };
  // The follow camera on the avatar: a fixed three-quarter view from behind and above.
  struct CameraView {
    float pitch = 52.0f;        // degrees below the horizon
    float distance = 21.0f;     // from the avatar's chest
    float fieldOfView = 42.0f;  // vertical, degrees
    glm::vec4 background{0.60f, 0.74f, 0.88f, 1.0f};

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("pitch", self.pitch);
      visit("distance", self.distance);
      visit("fieldOfView", self.fieldOfView);
      visit("background", self.background);
    }
  };
  // The camera that shows an area while its stage opens.
  struct AreaCamera {
    glm::vec3 position{0.0f};  // metres, y up
    glm::vec2 lookAt{0.0f};    // the floor point it looks at
    float fieldOfView = 42.0f;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("position", self.position, kRequired);
      visit("lookAt", self.lookAt, kRequired);
      visit("fieldOfView", self.fieldOfView);
    }
  };
  // What one stage reveals: placed objects by name (every placement of that name).
  struct Area {
    std::vector<std::string> itemsToOpen;
    std::optional<AreaCamera> camera;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("itemsToOpen", self.itemsToOpen, kRequired);
      visit("camera", self.camera);
    }
  };
  // One tutorial step: what it points at (a placed object's name, or what a pad opens, and
  // optionally a path to a part of it: "SewingMachine1/ClothBox") and what it says.
  struct TutorialStep {
    std::string target;
    std::string hint;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("target", self.target, kRequired);
      visit("hint", self.hint);
    }
  };
  struct Placement {
    std::string prefab;
    std::string name;  // default: the fields' objectName, else the prefab's name
    glm::vec2 position{0.0f};
    float yaw = 0.0f;
    nlohmann::json fields = nlohmann::json::object();  // prefab-specific configured fields
    std::string path;                                  // "objects[3]", for error messages
  };

  std::string file;
  std::string name;
  int upgradesLevel = 1;  // the level number of the balance tables and upgrade sets
  glm::vec2 floorSize{20.0f, 16.0f};
  glm::vec2 floorCenter{0.0f};
  glm::vec4 floorColor{0.93f, 0.91f, 0.87f, 1.0f};
  std::vector<FloorPart> floorParts;  // more floor beside the first rectangle
  std::vector<Wall> walls;
  std::vector<Obstacle> obstacles;
  PlayerStart player;
  CameraView camera;
  std::vector<Placement> objects;
  // Stage k opens areaOpen[k] and removes the blocker named areaClose[k].
  std::vector<Area> areaOpen;
  std::vector<std::string> areaClose;
  std::vector<TutorialStep> tutorial;

  // Every rectangle of floor: the first (floorSize at floorCenter), then its parts.
  std::vector<FloorRect> FloorRects() const;
  // The smallest rectangle holding the whole floor.
  FloorRect FloorBounds() const;
  // Square metres of floor.
  float FloorArea() const;
};

// Reads a level file; on failure returns nothing and fills `errors` (file, field, why).
std::optional<LevelDefinition> ReadLevelFile(const std::string& path,
                                             std::vector<std::string>& errors);
std::optional<LevelDefinition> ParseLevel(const nlohmann::json& root, const std::string& file,
                                          std::vector<std::string>& errors);

// One placed prefab ({prefab, name, position, yaw, fields}) at `path`; problems go to
// `errors`.
LevelDefinition::Placement ParsePlacement(const nlohmann::json& object, const std::string& path,
                                          FieldErrors& errors);

}  // namespace game
