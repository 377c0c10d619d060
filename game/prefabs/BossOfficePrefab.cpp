/*
 * Checks a boss office's description, then builds the office from primitive parts. Read settles
 * the size first, then each mission, and last whether the missions fit side by side; Build relies
 * on that and steps its boxes along the front without measuring the room again. A mission's index
 * ties it to its box and to its entry in the level's demand table, so the order of the list
 * matters. The crates come from ClothBoxPrefab, and each gets its BossClothBox here.
 */
#include "game/prefabs/BossOfficePrefab.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/balance/GameDataManager.h"
#include "game/boss/BossClothBox.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

BossOfficePrefab::Config BossOfficePrefab::Read(FieldReader& fields) {
  Config c;
  fields.Record(c);
  if (fields.Has("size")) fields.AtLeast("size", std::min(c.size.x, c.size.y), 4.0f);
  const nlohmann::json* missions = fields.Raw("missions");
  if (!missions) {
    fields.Fail("missions", "missing");
    return c;
  }
  // An empty list fails like a wrong type, and both return before the loop indexes into it.
  if (!missions->is_array() || missions->empty()) {
    fields.Fail("missions", "expected a list of at least one mission");
    return c;
  }
  // A mission with a bad colour order is still added, so later missions are checked too and the
  // fit test counts the whole list. A list of no colours or one passes, as the comparison starts
  // at the second entry.
  for (std::size_t i = 0; i < missions->size(); ++i) {
    FieldReader m(fields.Errors(), (*missions)[i], IndexPath(fields.PathOf("missions"), i));
    Mission mission;
    m.Record(mission);
    // The avatar compares the list entry by entry with a cloth's sorted colours.
    for (std::size_t k = 1; k < mission.wantedColors.size(); ++k)
      if (mission.wantedColors[k] <= mission.wantedColors[k - 1])
        fields.Errors().Fail(IndexPath(m.PathOf("wantedColors"), k),
                             "colours must be listed in ascending order, once each");
    m.Finish();
    c.missions.push_back(std::move(mission));
  }
  // Boxes stand 1.6 apart, and 2 of the width is kept back for the ends. The default width of 6
  // leaves 4: room for two boxes (3.2) but not three (4.8).
  const float room = c.size.x - 2.0f;
  if (static_cast<float>(c.missions.size()) * 1.6f > room)
    fields.Fail("missions", fmt::format("{} boxes do not fit along an office {} wide",
                                        c.missions.size(), c.size.x));
  return c;
}

engine::GameObject* BossOfficePrefab::Build(const Config& c, const Placed& placed,
                                            engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  engine::Transform* t = &root->transform();
  const float hw = c.size.x * 0.5f, hd = c.size.y * 0.5f;

  FloorPatch("Rug", t, {0.0f, 0.0f}, c.size * 0.96f, Mat("OfficeRug", colors::kRug), 0.025f);
  // Partitions: along the front, and along the left with a doorway in its middle.
  auto partition = Mat("OfficePartition", {0.86f, 0.88f, 0.90f, 1.0f});
  const float h = 0.9f, thick = 0.15f, door = 2.0f;
  SolidBox(*Part("PartitionFront", t, PrimitiveShape::Box, partition, {0.0f, h * 0.5f, -hd},
                 {c.size.x, h, thick}));
  // What the doorway leaves, halved: at a depth of 5 each piece is (5 - 2) / 2 = 1.5 long,
  // covering -2.5 to -1 and 1 to 2.5.
  const float side = (c.size.y - door) * 0.5f;
  SolidBox(*Part("PartitionLeftFront", t, PrimitiveShape::Box, partition,
                 {-hw, h * 0.5f, -hd + side * 0.5f}, {thick, h, side}));
  SolidBox(*Part("PartitionLeftBack", t, PrimitiveShape::Box, partition,
                 {-hw, h * 0.5f, hd - side * 0.5f}, {thick, h, side}));

  auto desk = Mat("BossDesk", {0.36f, 0.24f, 0.17f, 1.0f});
  const glm::vec2 deskAt{hw - 1.7f, hd - 1.0f};
  SolidBox(
      *Part("Desk", t, PrimitiveShape::Box, desk, {deskAt.x, 0.4f, deskAt.y}, {2.2f, 0.8f, 0.9f}));
  Part("Chair", t, PrimitiveShape::Box, Mat("BossChair", {0.15f, 0.15f, 0.18f, 1.0f}),
       {deskAt.x, 0.55f, deskAt.y + 0.8f}, {0.7f, 1.1f, 0.6f});
  Part("Laptop", t, PrimitiveShape::Box, Mat("Laptop", {0.75f, 0.78f, 0.82f, 1.0f}),
       {deskAt.x - 0.3f, 0.83f, deskAt.y}, {0.55f, 0.05f, 0.4f});
  Marker("OfficePoint", t, {deskAt.x, 0.0f, deskAt.y - 1.3f});
  Label("Sign", t, {deskAt.x, 2.3f, deskAt.y}, "BOSS", 0.7f, {1.0f, 0.85f, 0.85f, 1.0f});

  const GameDataManager* data = GameDataManager::instance();
  const auto demands =
      data ? data->GetManagerDemandAmountsByLevel(placed.upgradesLevel) : std::nullopt;
  engine::Transform* boxes = &Marker("BossBoxes", t, glm::vec3(0.0f))->transform();
  for (std::size_t i = 0; i < c.missions.size(); ++i) {
    const Mission& m = c.missions[i];
    // At the default size the first box stands at x = -3 + 1.4 = -1.6 and the second at 0. The
    // step must match the 1.6 in Read's fit check.
    const glm::vec2 at{-hw + 1.4f + 1.6f * static_cast<float>(i), -hd + 1.1f};
    engine::GameObject* box = ClothBoxPrefab::BuildCrate(
        {}, placed.Child("BossBox" + std::to_string(i), at), boxes, "BossBox");
    auto* mission = box->AddComponent<BossClothBox>();
    mission->Configure(m);
    const glm::vec4 ground = m.wantedColors.empty() ? glm::vec4(0.9f, 0.9f, 0.9f, 0.5f)
                                                    : RopeColor(m.wantedColors.front());
    FloorPatch("Ground", &box->transform(), {0.0f, 0.0f}, {1.6f, 1.3f},
               Mat("BossBoxGround", {ground.x, ground.y, ground.z, 0.6f}, 0.15f), 0.03f);
    // There may be no demand table, or one shorter than the mission list. A box without an entry
    // keeps the desiredValue it has after Configure, and its label shows a plain "0".
    const bool known = demands && i < demands->size();
    if (known) mission->desiredValue = (*demands)[i];
    Label("Collected", &box->transform(), {0.0f, 1.0f, 0.0f},
          known ? fmt::format("0/{}", (*demands)[i]) : "0", 0.45f);
    Part("Wanted", &box->transform(), PrimitiveShape::Box, Mat("Wanted", ClothColor(m.clothType)),
         {0.0f, 0.25f, 0.0f}, {0.5f, 0.12f, 0.4f});
  }
  return root;
}

}  // namespace game
