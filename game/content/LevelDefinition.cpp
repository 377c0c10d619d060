#include "game/content/LevelDefinition.h"

namespace game {

namespace {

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
    FieldReader item(r.Errors(), (*list)[i], IndexPath(key, i));
    T value;
    item.Record(value);
    check(item, value);
    item.Finish();
    out.push_back(std::move(value));
  }
}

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
    if (level.floorSize.x <= 0 || level.floorSize.y <= 0) floor.Fail("size", "must be positive");
    floor.Finish();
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
  r.Finish();

  if (messages.size() != errorsBefore) return std::nullopt;
  return level;
}

LevelDefinition::Placement ParsePlacement(const nlohmann::json& o, const std::string& p,
                                          FieldErrors& errors) {
  LevelDefinition::Placement pl;
  pl.path = p;
  FieldReader r(errors, o, p);
  r.Required("prefab", pl.prefab);
  pl.name = pl.prefab;
  r.Field("name", pl.name);
  r.Required("position", pl.position);
  r.Field("yaw", pl.yaw);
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
