#include "game/content/LevelDefinition.h"

#include "game/content/JsonFields.h"

namespace game {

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
                                          std::vector<std::string>& errors) {
  const std::size_t errorsBefore = errors.size();
  JsonFields f(file, errors);
  LevelDefinition level;
  level.file = file;
  if (!root.is_object()) {
    f.Fail("", "expected a JSON object");
    return std::nullopt;
  }
  f.OnlyKeys(
      root, "",
      {"name", "upgradesLevel", "floor", "walls", "obstacles", "player", "camera", "objects"});
  f.String(root, "", "name", level.name, true);
  f.Int(root, "", "upgradesLevel", level.upgradesLevel, false);

  if (auto* floor = root.contains("floor") ? &root["floor"] : nullptr) {
    f.OnlyKeys(*floor, "floor", {"size", "center", "color"});
    f.Vec2(*floor, "floor", "size", level.floorSize, true);
    f.Vec2(*floor, "floor", "center", level.floorCenter, false);
    f.Color(*floor, "floor", "color", level.floorColor, false);
    if (level.floorSize.x <= 0 || level.floorSize.y <= 0) f.Fail("floor.size", "must be positive");
  } else {
    f.Fail("floor", "missing");
  }

  if (const auto* walls = f.Array(root, "", "walls", false)) {
    for (std::size_t i = 0; i < walls->size(); ++i) {
      const std::string p = IndexPath("walls", i);
      LevelDefinition::Wall w;
      f.OnlyKeys((*walls)[i], p, {"from", "to", "thickness", "height", "color"});
      f.Vec2((*walls)[i], p, "from", w.from, true);
      f.Vec2((*walls)[i], p, "to", w.to, true);
      f.Number((*walls)[i], p, "thickness", w.thickness, false);
      f.Number((*walls)[i], p, "height", w.height, false);
      f.Color((*walls)[i], p, "color", w.color, false);
      if (glm::length(w.to - w.from) < 1e-4f) f.Fail(p, "a wall needs two different ends");
      level.walls.push_back(w);
    }
  }

  if (const auto* obstacles = f.Array(root, "", "obstacles", false)) {
    for (std::size_t i = 0; i < obstacles->size(); ++i) {
      const std::string p = IndexPath("obstacles", i);
      const auto& o = (*obstacles)[i];
      LevelDefinition::Obstacle ob;
      f.OnlyKeys(o, p, {"shape", "position", "size", "radius", "height", "yaw", "color"});
      std::string shape = "box";
      f.String(o, p, "shape", shape, false);
      if (shape == "box") {
        ob.shape = LevelDefinition::Obstacle::Shape::Box;
        f.Vec2(o, p, "size", ob.size, true);
      } else if (shape == "cylinder") {
        ob.shape = LevelDefinition::Obstacle::Shape::Cylinder;
        f.Number(o, p, "radius", ob.radius, true);
      } else {
        f.Fail(JoinPath(p, "shape"), "expected \"box\" or \"cylinder\", not \"" + shape + "\"");
      }
      f.Vec2(o, p, "position", ob.position, true);
      f.Number(o, p, "height", ob.height, false);
      f.Number(o, p, "yaw", ob.yaw, false);
      f.Color(o, p, "color", ob.color, false);
      level.obstacles.push_back(ob);
    }
  }

  if (root.contains("player")) {
    const auto& pl = root["player"];
    f.OnlyKeys(pl, "player", {"position", "yaw", "moveSpeed"});
    f.Vec2(pl, "player", "position", level.player.position, true);
    f.Number(pl, "player", "yaw", level.player.yaw, false);
    f.Number(pl, "player", "moveSpeed", level.player.moveSpeed, false);
    if (level.player.moveSpeed <= 0) f.Fail("player.moveSpeed", "must be positive");
  } else {
    f.Fail("player", "missing");
  }

  if (root.contains("camera")) {
    const auto& cam = root["camera"];
    f.OnlyKeys(cam, "camera", {"pitch", "distance", "fieldOfView", "background"});
    f.Number(cam, "camera", "pitch", level.camera.pitch, false);
    f.Number(cam, "camera", "distance", level.camera.distance, false);
    f.Number(cam, "camera", "fieldOfView", level.camera.fieldOfView, false);
    f.Color(cam, "camera", "background", level.camera.background, false);
    if (level.camera.pitch < 10.0f || level.camera.pitch > 89.0f)
      f.Fail("camera.pitch", "must be between 10 and 89 degrees");
    if (level.camera.distance <= 0.0f) f.Fail("camera.distance", "must be positive");
    if (level.camera.fieldOfView < 10.0f || level.camera.fieldOfView > 120.0f)
      f.Fail("camera.fieldOfView", "must be between 10 and 120 degrees");
  }

  if (const auto* objects = f.Array(root, "", "objects", false)) {
    for (std::size_t i = 0; i < objects->size(); ++i)
      level.objects.push_back(ParsePlacement((*objects)[i], IndexPath("objects", i), f));
  }

  if (errors.size() != errorsBefore) return std::nullopt;
  return level;
}

LevelDefinition::Placement ParsePlacement(const nlohmann::json& o, const std::string& p,
                                          JsonFields& f) {
  LevelDefinition::Placement pl;
  pl.path = p;
  f.OnlyKeys(o, p, {"prefab", "name", "position", "yaw", "fields"});
  f.String(o, p, "prefab", pl.prefab, true);
  pl.name = pl.prefab;
  f.String(o, p, "name", pl.name, false);
  f.Vec2(o, p, "position", pl.position, true);
  f.Number(o, p, "yaw", pl.yaw, false);
  if (o.is_object() && o.contains("fields")) {
    if (!o["fields"].is_object())
      f.Fail(JoinPath(p, "fields"), "expected an object");
    else
      pl.fields = o["fields"];
  }
  // An object without a name of its own goes by its saved identity ("Roller3"), if it has one.
  if (o.is_object() && !o.contains("name") && pl.fields.contains("objectName") &&
      pl.fields["objectName"].is_string())
    pl.name = pl.fields["objectName"].get<std::string>();
  return pl;
}

}  // namespace game
