/*
 * Reads level texts into a LevelDefinition and checks the values of a good one and the first error
 * of each bad one. The Parse helper joins the two steps, text to JSON and JSON to level, so that
 * errors of either kind land in one vector. The tables of bad levels compare only the start of the
 * first error, which holds the file name, the path of the field and the reason. The floor tests
 * work on rectangles given by centre and size, so an expected edge or overlap can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include "game/content/JsonReader.h"
#include "game/content/LevelDefinition.h"

using namespace game;

namespace {
// A level with one entry in each list. The wall gives no thickness, which lets the test below see
// the default.
const char* kSmall = R"({
  "name": "Test floor",
  "upgradesLevel": 2,
  "floor": {"size": [10, 8], "color": "#eeeeee"},
  "walls": [{"from": [-5, -4], "to": [5, -4]}],
  "obstacles": [{"shape": "cylinder", "position": [1, 1], "radius": 0.5, "height": 2}],
  "player": {"position": [0, -2], "moveSpeed": 6},
  "objects": [{"prefab": "Roller", "name": "Roller1", "position": [-3, 2], "fields": {"color": "Blue"}}]
})";

// Returns nothing when either step fails. A syntax error comes back from ParseJsonText as a single
// string, so it is moved into errors and callers need to look in one place only.
std::optional<LevelDefinition> Parse(const std::string& text, std::vector<std::string>& errors) {
  std::string error;
  auto json = ParseJsonText(text, "test.json", error);
  if (!json) {
    errors.push_back(error);
    return std::nullopt;
  }
  return ParseLevel(*json, "test.json", errors);
}
}  // namespace

TEST(LevelDefinition, ReadsEveryPart) {
  std::vector<std::string> errors;
  auto level = Parse(kSmall, errors);
  // The level is dereferenced from here on, so the test has to stop if there is none. The message
  // checks for an empty list first, since errors[0] would then be undefined.
  ASSERT_TRUE(level) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(level->name, "Test floor");
  EXPECT_EQ(level->upgradesLevel, 2);
  EXPECT_EQ(level->floorSize, glm::vec2(10, 8));
  // 0xee is 238, so the channel is 238 / 255, about 0.933. The tolerance allows for float
  // rounding.
  EXPECT_NEAR(level->floorColor.x, 0xee / 255.0f, 1e-6);
  ASSERT_EQ(level->walls.size(), 1u);
  EXPECT_FLOAT_EQ(level->walls[0].thickness, 0.3f);  // default
  ASSERT_EQ(level->obstacles.size(), 1u);
  EXPECT_EQ(level->obstacles[0].shape, LevelDefinition::Obstacle::Shape::Cylinder);
  EXPECT_FLOAT_EQ(level->player.moveSpeed, 6.0f);
  ASSERT_EQ(level->objects.size(), 1u);
  EXPECT_EQ(level->objects[0].name, "Roller1");
  EXPECT_EQ(level->objects[0].fields["color"], "Blue");
  // The path is the object's position in the file's list, the same form that opens messages about
  // objects, such as objects[1].prefab.
  EXPECT_EQ(level->objects[0].path, "objects[0]");
}

TEST(LevelDefinition, ErrorsNameFileFieldAndWhy) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Each text breaks one rule. Some numbers are readable and refused for their meaning: -3e38 fits
  // a float but lies beyond the 1000 metre limit. Names are looked up among the placed objects,
  // and in the tutorial also among what a pad opens: SewingMachine1/ClothBox passes because the
  // pad's objectName is SewingMachine1, while Model1 belongs to nothing and fails as step 2,
  // counted from 0. In areaOpen, Wall passes and Roler2 fails at index 1.
  const Case cases[] = {
      {R"({"name": "x", "floor": {"size": [4, 4]}})", "test.json: player: missing"},
      // A floor the navmesh cannot be baked over (1e30 overflows its count of cells).
      {R"({"name": "x", "floor": {"size": [1e30, 20]}, "player": {"position": [0, 0]}})",
       "test.json: floor.size: each side must be between 2 and 200 metres, not [1e+30, 20]"},
      {R"({"name": "x", "floor": {"size": [20, 0]}, "player": {"position": [0, 0]}})",
       "test.json: floor.size: each side must be between 2 and 200 metres, not [20, 0]"},
      {R"({"name": "x", "floor": {"size": [20, 20], "center": [0, -3e38]},
           "player": {"position": [0, 0]}})",
       "test.json: floor.center: must lie within 1000 metres of the origin"},
      {R"({"name": "x", "floor": {"size": [1]}, "player": {"position": [0, 0]}})",
       "test.json: floor.size: expected [x, z] (two numbers)"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]},
           "objects": [{"prefab": "Roller", "position": [0, 0]}, {"position": [1, 1]}]})",
       "test.json: objects[1].prefab: missing"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]},
           "obstacles": [{"shape": "star", "position": [0, 0]}]})",
       "test.json: obstacles[0].shape: expected \"box\" or \"cylinder\", not \"star\""},
      {"{\n  \"name\": \"x\",\n  oops\n}", "test.json: line 3, column 3"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]}, "obstacle": []})",
       "test.json: obstacle: unknown field"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0], "speed": 3}})",
       "test.json: player.speed: unknown field"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]}, "camera": {"pitch": 95}})",
       "test.json: camera.pitch: must be between 10 and 89 degrees"},
      // Stages and the tutorial name placed objects; what a pad opens answers to its name.
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]},
           "objects": [{"prefab": "Decoration", "name": "Wall", "position": [0, 0]}],
           "areaOpen": [{"itemsToOpen": []}, {"itemsToOpen": []}], "areaClose": ["Wall"]})",
       "test.json: areaClose: 1 blocker(s) for 2 area(s)"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]},
           "objects": [{"prefab": "Decoration", "name": "Wall", "position": [0, 0]}],
           "areaOpen": [{"itemsToOpen": ["Wall", "Roler2"]}], "areaClose": ["Wall"]})",
       "test.json: areaOpen[0].itemsToOpen[1]: \"Roler2\" names no placed object"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]},
           "objects": [{"prefab": "Decoration", "name": "Wall", "position": [0, 0]}],
           "areaOpen": [{"itemsToOpen": ["Wall"]}], "areaClose": ["Barrier"]})",
       "test.json: areaClose[0]: \"Barrier\" names no placed object"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]},
           "objects": [{"prefab": "UnlockPad", "name": "Pad", "position": [0, 0],
                        "fields": {"unlockType": "SewingMachine", "objectName": "SewingMachine1",
                                   "opens": {"prefab": "SewingMachine", "position": [0, 2]}}}],
           "tutorial": [{"target": "Pad"}, {"target": "SewingMachine1/ClothBox"},
                        {"target": "Model1", "hint": "Dress the model"}]})",
       "test.json: tutorial[2].target: \"Model1\" names no placed object: the step would "
       "point nowhere"},
      {R"({"name": "x", "floor": {"size": [4, 4]}, "player": {"position": [0, 0]},
           "areaOpen": [{"itemsToOpen": [], "camera": {"position": [0, 9, -6]}}], "areaClose": []})",
       "test.json: areaOpen[0].camera.lookAt: missing"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Parse(c.text, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
  }
}

TEST(LevelDefinition, MissingFileIsAnError) {
  std::vector<std::string> errors;
  // The path is given in full and comes back in full in the message, together with the system's
  // reason.
  EXPECT_FALSE(ReadLevelFile("/nonexistent/level.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "/nonexistent/level.json: cannot open (No such file or directory)");
}

// An L, two rooms joined by a corridor: floor rectangles edge to edge. A part standing apart
// (or touching only at a corner, or by a sliver) could never be walked onto; one over another
// would be drawn twice.
TEST(LevelDefinition, FloorPartsMeetEdgeToEdge) {
  // The parts are added to a first rectangle of 10 x 10 metres around the origin, which reaches
  // from -5 to 5 on both axes. The area is compared only when the floor reads, so the failing
  // cases put 0.
  struct Case {
    const char* parts;
    const char* expected;  // the first error; empty: the floor reads
    float area;
  };
  // A part's reach is its centre plus and minus half its size. The L's part spans x 5 to 11 and z
  // -4 to 0, so it shares 4 metres of the edge at x = 5. Centred at 9, a 4 metre square starts at
  // x = 7 and leaves a gap of 2; centred at 6, it starts at 4 and covers 1 x 4 metres. At [7, 6.5]
  // it starts at z = 4.5, so only half a metre of edge is shared. Parts are also held against each
  // other: x 5 to 9 and 6 to 10 overlap by 3.
  const Case cases[] = {
      {R"([{"size": [6, 4], "center": [8, -2]}])", "", 100.0f + 24.0f},  // an L
      {R"([{"size": [4, 2], "center": [7, 0]}, {"size": [10, 10], "center": [14, 0]}])", "",
       100.0f + 8.0f + 100.0f},  // rooms and a corridor, the second room joined to the corridor
      {R"([{"size": [4, 4], "center": [9, 0]}])",
       "test.json: floor.parts[0]: shares no edge of 1 metres or more with the floor before it", 0},
      {R"([{"size": [4, 4], "center": [7, 7]}])",  // corner to corner
       "test.json: floor.parts[0]: shares no edge of 1 metres or more", 0},
      {R"([{"size": [4, 4], "center": [7, 6.5]}])",  // half a metre of edge
       "test.json: floor.parts[0]: shares no edge of 1 metres or more", 0},
      {R"([{"size": [4, 4], "center": [6, 0]}])",
       "test.json: floor.parts[0]: covers the floor's first rectangle by 1 x 4 metres", 0},
      {R"([{"size": [4, 2], "center": [7, 0]}, {"size": [4, 2], "center": [8, 1]}])",
       "test.json: floor.parts[1]: covers floor.parts[0] by 3 x 1 metres", 0},
      {R"([{"size": [4, 1], "center": [7, 0]}])",
       "test.json: floor.parts[0].size: each side must be between 2 and 200 metres", 0},
      {R"([{"size": [4, 4]}])", "test.json: floor.parts[0].center: missing", 0},
      {R"([{"size": [4, 4], "center": [7, 0], "colour": "#ffffff"}])",
       "test.json: floor.parts[0].colour: unknown", 0},
      {R"({"size": [4, 4]})", "test.json: floor.parts: expected an array", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    std::vector<std::string> errors;
    // The parts are spliced in as raw JSON, which lets the last case put an object where an array
    // belongs.
    const auto level = Parse(std::string(R"({"name": "x", "floor": {"size": [10, 10], "parts": )") +
                                 c.parts + R"(}, "player": {"position": [0, 0]}})",
                             errors);
    if (std::string(c.expected).empty()) {
      ASSERT_TRUE(level) << errors[0];
      // The areas simply add up because parts may touch but not overlap: 100 + 6 * 4 = 124 for the
      // L.
      EXPECT_FLOAT_EQ(level->FloorArea(), c.area);
      // The extra one is the floor's first rectangle, which floorParts does not hold.
      EXPECT_EQ(level->FloorRects().size(), level->floorParts.size() + 1);
    } else {
      EXPECT_FALSE(level);
      ASSERT_FALSE(errors.empty());
      EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }
  }
}
