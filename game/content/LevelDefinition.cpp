#include "game/content/LevelDefinition.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace game {

namespace {

constexpr float kMinFloorSide = 2.0f;
constexpr float kMaxFloorSide = 200.0f;
constexpr float kMaxFloorOffset = 1000.0f;
// Floor rectangles meet along an edge at least this long: room for the avatar to pass.
constexpr float kMinFloorJoin = 1.0f;

LevelDefinition::FloorRect RectOf(glm::vec2 size, glm::vec2 center) {
  return {center - size * 0.5f, center + size * 0.5f};
}

// How far two rectangles overlap along each axis (negative: the gap between them).
glm::vec2 Overlap(const LevelDefinition::FloorRect& a, const LevelDefinition::FloorRect& b) {
  return glm::min(a.max, b.max) - glm::max(a.min, b.min);
}

// A floor rectangle's size and centre within the limits the navmesh can be baked over.
void CheckFloorRect(FieldReader& r, glm::vec2 size, glm::vec2 center) {
  // The navmesh is baked over the floor in cells of 15 cm: a floor beyond a few hundred
  // metres cannot be baked (and 1e30 overflows the count of cells), one below a couple of
  // metres has no room to walk.
  if (!(size.x >= kMinFloorSide && size.x <= kMaxFloorSide && size.y >= kMinFloorSide &&
        size.y <= kMaxFloorSide))
    r.Fail("size", fmt::format("each side must be between {} and {} metres, not [{}, {}]",
                               kMinFloorSide, kMaxFloorSide, size.x, size.y));
  if (!(std::abs(center.x) <= kMaxFloorOffset && std::abs(center.y) <= kMaxFloorOffset))
    r.Fail("center", fmt::format("must lie within {} metres of the origin, not [{}, {}]",
                                 kMaxFloorOffset, center.x, center.y));
}

// Each part lies beside the floor before it, sharing an edge the avatar can pass, and covers
// none of it: a part standing apart could never be reached, and one over another would be
// drawn twice.
void CheckFloorParts(const LevelDefinition& level, FieldErrors& errors) {
  const auto rects = level.FloorRects();
  for (std::size_t i = 1; i < rects.size(); ++i) {
    const std::string path = IndexPath("floor.parts", i - 1);
    bool joined = false;
    for (std::size_t j = 0; j < i; ++j) {
      const glm::vec2 o = Overlap(rects[i], rects[j]);
      const std::string other =
          j == 0 ? "the floor's first rectangle" : fmt::format("floor.parts[{}]", j - 1);
      if (o.x > 1e-3f && o.y > 1e-3f) {
        errors.Fail(path, fmt::format("covers {} by {} x {} metres: parts of the floor meet "
                                      "edge to edge",
                                      other, o.x, o.y));
        joined = true;  // said once is enough
        break;
      }
      if (std::abs(std::min(o.x, o.y)) <= 1e-3f && std::max(o.x, o.y) >= kMinFloorJoin)
        joined = true;
    }
    if (!joined)
      errors.Fail(path, fmt::format("shares no edge of {} metres or more with the floor before "
                                    "it: the avatar could never walk onto it",
                                    kMinFloorJoin));
  }
}

// A list of records at `key`, each read with its own unknown-key check; `check` adds the
// rules beyond the types.
template <typename T, typename Check>
void ReadList(FieldReader& r, const char* key, std::vector<T>& out, Check&& check) {
  const nlohmann::json* list = r.Raw(key);
  if (!list) return;
  if (!list->is_array()) {
    r.Fail(key, "expected an array, got " + DescribeJson(*list));
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    FieldReader item(r.Errors(), (*list)[i], IndexPath(r.PathOf(key), i));
    T value;
    item.Record(value);
    check(item, value);
    item.Finish();
    out.push_back(std::move(value));
  }
}

// Which measure is required depends on the shape, so obstacles are read by hand instead of through
// a Fields visitor. An unknown shape is reported, and the remaining fields are still read so their
// errors show up too.
LevelDefinition::Obstacle ReadObstacle(FieldReader& o) {
  LevelDefinition::Obstacle ob;
  std::string shape = "box";
  o.Field("shape", shape);
  if (shape == "box") {
    ob.shape = LevelDefinition::Obstacle::Shape::Box;
    o.Required("size", ob.size);
  } else if (shape == "cylinder") {
    ob.shape = LevelDefinition::Obstacle::Shape::Cylinder;
    o.Required("radius", ob.radius);
  } else {
    o.Fail("shape", "expected \"box\" or \"cylinder\", not \"" + shape + "\"");
  }
  o.Required("position", ob.position);
  o.Field("height", ob.height);
  o.Field("yaw", ob.yaw);
  o.Field("color", ob.color);
  // The other shape's measure is no typo: a designer switching shapes keeps both.
  o.Raw("size");
  o.Raw("radius");
  return ob;
}

// The names a stage or a tutorial step may use: every placement's, and what a pad opens
// (a pad named "MachinePad1" opening "SewingMachine1" answers to both).
struct PlacedNames {
  std::set<std::string, std::less<>> placed;
  std::set<std::string, std::less<>> opened;
};

// Collects both sets in one pass. Duplicate names collapse, which is fine because the checks only
// ask whether a name exists.
PlacedNames NamesOf(const std::vector<LevelDefinition::Placement>& objects) {
  PlacedNames names;
  for (const auto& o : objects) {
    names.placed.insert(o.name);
    const auto opens = o.fields.find("opens");
    if (opens == o.fields.end() || !opens->is_object()) continue;
    // The placement is const, and nlohmann's const operator[] must not be given a missing key, so
    // contains comes first. An `opens` without a string name falls back to the pad's own
    // objectName.
    if (opens->contains("name") && (*opens)["name"].is_string())
      names.opened.insert((*opens)["name"].get<std::string>());
    else if (o.fields.contains("objectName") && o.fields["objectName"].is_string())
      names.opened.insert(o.fields["objectName"].get<std::string>());
  }
  return names;
}

// Needs a fully parsed level. Stage items and blockers must match `placed`, while a tutorial
// target may match `placed` or `opened`.
void CheckStages(const LevelDefinition& level, FieldErrors& errors) {
  const PlacedNames names = NamesOf(level.objects);
  if (level.areaOpen.size() != level.areaClose.size())
    errors.Fail("areaClose", fmt::format("{} blocker(s) for {} area(s): each stage opens one area "
                                         "and removes one blocker",
                                         level.areaClose.size(), level.areaOpen.size()));
  // A stage switches whole placements on and off; what a pad opens is the pad's business.
  for (std::size_t a = 0; a < level.areaOpen.size(); ++a) {
    const auto& items = level.areaOpen[a].itemsToOpen;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (!names.placed.contains(items[i]))
        errors.Fail(IndexPath(IndexPath("areaOpen", a) + ".itemsToOpen", i),
                    fmt::format("\"{}\" names no placed object", items[i]));
  }
  for (std::size_t b = 0; b < level.areaClose.size(); ++b)
    if (!names.placed.contains(level.areaClose[b]))
      errors.Fail(IndexPath("areaClose", b),
                  fmt::format("\"{}\" names no placed object", level.areaClose[b]));
  for (std::size_t t = 0; t < level.tutorial.size(); ++t) {
    const std::string& target = level.tutorial[t].target;
    // Only the part before the first slash is checked: "SewingMachine1/ClothBox" has its slash at
    // 14, giving "SewingMachine1". Without a slash, find returns npos and substr keeps the whole
    // target.
    const std::string head = target.substr(0, target.find('/'));
    if (!names.placed.contains(head) && !names.opened.contains(head))
      errors.Fail(IndexPath("tutorial", t) + ".target",
                  fmt::format("\"{}\" names no placed object: the step would point nowhere", head));
  }
}

}  // namespace

std::optional<LevelDefinition> ReadLevelFile(const std::string& path,
                                             std::vector<std::string>& errors) {
  std::string error;
  auto root = ReadJsonFile(path, error);
  if (!root) {
    errors.push_back(error);
    return std::nullopt;
  }
  return ParseLevel(*root, path, errors);
}

std::optional<LevelDefinition> ParseLevel(const nlohmann::json& root, const std::string& file,
                                          std::vector<std::string>& messages) {
  const std::size_t errorsBefore = messages.size();
  FieldErrors errors(file, messages);
  LevelDefinition level;
  level.file = file;
  if (!root.is_object()) {
    errors.Fail("", "expected a JSON object");
    return std::nullopt;
  }
  FieldReader r(errors, root, "");
  r.Required("name", level.name);
  r.Field("upgradesLevel", level.upgradesLevel);

  if (r.Has("floor")) {
    FieldReader floor = r.Nested("floor");
    floor.Required("size", level.floorSize);
    floor.Field("center", level.floorCenter);
    floor.Field("color", level.floorColor);
    CheckFloorRect(floor, level.floorSize, level.floorCenter);
    ReadList(floor, "parts", level.floorParts,
             [](FieldReader& part, const LevelDefinition::FloorPart& p) {
               CheckFloorRect(part, p.size, p.center);
             });
    const bool partsRead = floor.Ok();
    floor.Finish();
    if (partsRead) CheckFloorParts(level, errors);
  } else {
    r.Fail("floor", "missing");
  }

  ReadList(r, "walls", level.walls, [](FieldReader& w, const LevelDefinition::Wall& wall) {
    if (glm::length(wall.to - wall.from) < 1e-4f)
      w.Errors().Fail(w.Path(), "a wall needs two different ends");
  });

  if (const nlohmann::json* obstacles = r.Raw("obstacles")) {
    if (!obstacles->is_array()) {
      r.Fail("obstacles", "expected an array, got " + DescribeJson(*obstacles));
    } else {
      for (std::size_t i = 0; i < obstacles->size(); ++i) {
        FieldReader o(errors, (*obstacles)[i], IndexPath("obstacles", i));
        level.obstacles.push_back(ReadObstacle(o));
        o.Finish();
      }
    }
  }

  if (r.Has("player")) {
    FieldReader player = r.Nested("player");
    player.Record(level.player);
    if (level.player.moveSpeed <= 0) player.Fail("moveSpeed", "must be positive");
    player.Finish();
  } else {
    r.Fail("player", "missing");
  }

  if (r.Has("camera")) {
    FieldReader camera = r.Nested("camera");
    camera.Record(level.camera);
    if (level.camera.pitch < 10.0f || level.camera.pitch > 89.0f)
      camera.Fail("pitch", "must be between 10 and 89 degrees");
    if (level.camera.distance <= 0.0f) camera.Fail("distance", "must be positive");
    if (level.camera.fieldOfView < 10.0f || level.camera.fieldOfView > 120.0f)
      camera.Fail("fieldOfView", "must be between 10 and 120 degrees");
    camera.Finish();
  }

  if (const nlohmann::json* objects = r.Raw("objects")) {
    if (!objects->is_array()) {
      r.Fail("objects", "expected an array, got " + DescribeJson(*objects));
    } else {
      for (std::size_t i = 0; i < objects->size(); ++i)
        level.objects.push_back(ParsePlacement((*objects)[i], IndexPath("objects", i), errors));
    }
  }
  r.Field("areaOpen", level.areaOpen);
  r.Field("areaClose", level.areaClose);
  r.Field("tutorial", level.tutorial);
  r.Finish();
  if (messages.size() == errorsBefore) CheckStages(level, errors);

  if (messages.size() != errorsBefore) return std::nullopt;
  return level;
}

std::vector<LevelDefinition::FloorRect> LevelDefinition::FloorRects() const {
  std::vector<FloorRect> rects{RectOf(floorSize, floorCenter)};
  for (const FloorPart& part : floorParts) rects.push_back(RectOf(part.size, part.center));
  return rects;
}

LevelDefinition::FloorRect LevelDefinition::FloorBounds() const {
  const auto rects = FloorRects();
  FloorRect bounds = rects.front();
  for (const FloorRect& r : rects) {
    bounds.min = glm::min(bounds.min, r.min);
    bounds.max = glm::max(bounds.max, r.max);
  }
  return bounds;
}

float LevelDefinition::FloorArea() const {
  float area = 0.0f;
  for (const FloorRect& r : FloorRects()) area += (r.max.x - r.min.x) * (r.max.y - r.min.y);
  return area;
}

// The name comes from "name" if given, else from a string objectName in the fields, else from the
// prefab. A "Roller" with objectName "Roller3" and no name ends up as "Roller3".
LevelDefinition::Placement ParsePlacement(const nlohmann::json& o, const std::string& p,
                                          FieldErrors& errors) {
  LevelDefinition::Placement pl;
  // Kept on the placement so that later checks can still say where in the file it stood.
  pl.path = p;
  FieldReader r(errors, o, p);
  r.Required("prefab", pl.prefab);
  pl.name = pl.prefab;
  r.Field("name", pl.name);
  r.Required("position", pl.position);
  r.Field("yaw", pl.yaw);
  // Only an object replaces the default empty one, so `pl.fields` is an object in every case and
  // the key lookups here and in NamesOf can rely on it.
  if (const nlohmann::json* fields = r.Raw("fields")) {
    if (!fields->is_object())
      r.Fail("fields", "expected an object, got " + DescribeJson(*fields));
    else
      pl.fields = *fields;
  }
  r.Finish();
  // An object without a name of its own goes by its saved identity ("Roller3"), if it has one.
  if (!r.Has("name") && pl.fields.contains("objectName") && pl.fields["objectName"].is_string())
    pl.name = pl.fields["objectName"].get<std::string>();
  return pl;
}

}  // namespace game
