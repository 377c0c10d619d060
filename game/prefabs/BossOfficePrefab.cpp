/*
 * Turns a level's office entry into scene objects in three stages. Reading checks the fields and
 * collects every fault it meets in the reader; only a config without faults becomes a prefab, a
 * closure that builds the office when it is given a parent. Building lays out the furniture, the
 * boss and one box per mission, with the targets taken from the balance data. The links to other
 * placements come last, in a separate pass that reads the config again, because the objects they
 * name must already stand.
 */
#include "game/prefabs/BossOfficePrefab.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameDataManager.h"
#include "game/boss/BossClothBox.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/BossPrefab.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/HudPrefab.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

namespace {

// Blames the exact list entry whose name matches no placement. Without a level there is nothing to
// compare with, so the names pass unchecked.
void CheckNames(FieldReader& fields, const char* key, const std::vector<std::string>& names,
                const LevelDefinition* level) {
  if (!level) return;
  std::set<std::string, std::less<>> placed;
  for (const auto& o : level->objects) placed.insert(o.name);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!placed.contains(names[i]))
      fields.Errors().Fail(IndexPath(fields.PathOf(key), i),
                           fmt::format("\"{}\" names no placed object", names[i]));
}

// The HUD's picture of a garment kind ("cloth_Tshirt").
std::string Picture(Enums::ClothType kind) {
  return "cloth_" + std::string(EnumName(kind));
}

}  // namespace

// Faults go into `fields` while a config is still returned, so the caller must ask fields.Ok()
// before using it.
BossOfficePrefab::Config BossOfficePrefab::Read(FieldReader& fields, const LevelDefinition* level) {
  Config c;
  fields.Record(c);
  // The shorter side is what counts: {6, 3} is measured as 3 against the minimum of 4.
  if (fields.Has("size")) fields.AtLeast("size", std::min(c.size.x, c.size.y), 4.0f);
  CheckNames(fields, "openOnComplete", c.openOnComplete, level);
  CheckNames(fields, "closeOnComplete", c.closeOnComplete, level);
  const nlohmann::json* missions = fields.Raw("missions");
  // An office without a boss may leave the list out; the checks below have nothing to look at
  // then, hence the early return.
  if (!missions) {
    if (c.boss) fields.Fail("missions", "missing: a boss sets at least one mission");
    return c;
  }
  if (!missions->is_array() || (c.boss && missions->empty())) {
    fields.Fail("missions",
                c.boss ? "expected a list of at least one mission" : "expected a list of missions");
    return c;
  }
  for (std::size_t i = 0; i < missions->size(); ++i) {
    FieldReader m(fields.Errors(), (*missions)[i], IndexPath(fields.PathOf("missions"), i));
    Mission mission;
    // Set before the record is read, so that an entry without an id keeps its index.
    mission.id = static_cast<int>(i);
    m.Record(mission);
    // The avatar compares the list entry by entry with a cloth's sorted colours.
    for (std::size_t k = 1; k < mission.wantedColors.size(); ++k)
      if (mission.wantedColors[k] <= mission.wantedColors[k - 1])
        fields.Errors().Fail(IndexPath(m.PathOf("wantedColors"), k),
                             "colours must be listed in ascending order, once each");
    m.Finish();
    c.missions.push_back(std::move(mission));
  }
  // A box finds its saved mission at index id: ids are 0, 1, 2 … each once.
  std::vector<int> ids;
  for (const Mission& m : c.missions) ids.push_back(m.id);
  std::vector<int> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  // Ids [0, 0, 1] sort to 0, 0, 1 and differ first at position 1; the search from the back finds
  // the last 0, so entry 1 is blamed. Ids [0, 1, 3] differ at position 2, and entry 2 is blamed.
  // Only the first mismatch is reported, as it can shift all the positions after it.
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i] != static_cast<int>(i)) {
      // The entry to blame: the second of a repeated id, or the one beyond the gap.
      const auto at = ids.rend() - std::find(ids.rbegin(), ids.rend(), sorted[i]) - 1;
      fields.Errors().Fail(
          JoinPath(IndexPath(fields.PathOf("missions"), static_cast<std::size_t>(at)), "id"),
          fmt::format("mission ids must run 0, 1, 2 … once each, without gaps: got [{}]",
                      fmt::join(ids, ", ")));
      break;
    }
  if (static_cast<int>(c.missions.size()) > HudPrefab::kMissionWidgets)
    fields.Fail("missions", fmt::format("{} missions, but the HUD shows at most {}",
                                        c.missions.size(), HudPrefab::kMissionWidgets));
  // Boxes stand 1.6 apart, and 2 of the width is kept free. An office 6 wide has room for 4: two
  // boxes take 3.2 and fit, three take 4.8 and fail. Build's spacing must stay in step with these
  // numbers.
  const float room = c.size.x - 2.0f;
  if (static_cast<float>(c.missions.size()) * 1.6f > room)
    fields.Fail("missions", fmt::format("{} boxes do not fit along an office {} wide",
                                        c.missions.size(), c.size.x));
  return c;
}

// The closure holds its own copies of the config and the placement, so building does not depend on
// the reader or the context still being there. Any fault gives an empty prefab instead.
engine::Prefab BossOfficePrefab::Reader(const PrefabContext& context, FieldReader& fields) {
  Config config = Read(fields, context.level);
  if (!fields.Ok()) return {};
  return [config, placed = Placed::Of(context.placement, context.upgradesLevel)](
             engine::Transform* parent) { return Build(config, placed, parent); };
}

engine::GameObject* BossOfficePrefab::Build(const Config& c, const Placed& placed,
                                            engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  engine::Transform* t = &root->transform();
  // The root is the centre of the floor area: the front edge lies at -hd, the left one at -hw.
  const float hw = c.size.x * 0.5f, hd = c.size.y * 0.5f;

  FloorPatch("Rug", t, {0.0f, 0.0f}, c.size * 0.96f, Mat("OfficeRug", colors::kRug), 0.025f);
  // Partitions: along the front, and along the left with a doorway in its middle.
  auto partition = Mat("OfficePartition", {0.86f, 0.88f, 0.90f, 1.0f});
  const float h = 0.9f, thick = 0.15f, door = 2.0f;
  SolidBox(*Part("PartitionFront", t, PrimitiveShape::Box, partition, {0.0f, h * 0.5f, -hd},
                 {c.size.x, h, thick}));
  // What the doorway leaves is split evenly: a depth of 5 gives two pieces 1.5 long, from -2.5 to
  // -1 and from 1 to 2.5. The minimum size of 4 keeps each at least 1 long.
  const float side = (c.size.y - door) * 0.5f;
  SolidBox(*Part("PartitionLeftFront", t, PrimitiveShape::Box, partition,
                 {-hw, h * 0.5f, -hd + side * 0.5f}, {thick, h, side}));
  SolidBox(*Part("PartitionLeftBack", t, PrimitiveShape::Box, partition,
                 {-hw, h * 0.5f, hd - side * 0.5f}, {thick, h, side}));

  auto desk = Mat("BossDesk", {0.36f, 0.24f, 0.17f, 1.0f});
  // The desk is measured from the back right corner, so it stays there at any size. In a 6 by 5
  // office it stands at (1.3, 1.5), with the boss's spot at z = 0.2 and the chair at z = 2.3.
  const glm::vec2 deskAt{hw - 1.7f, hd - 1.0f};
  SolidBox(
      *Part("Desk", t, PrimitiveShape::Box, desk, {deskAt.x, 0.4f, deskAt.y}, {2.2f, 0.8f, 0.9f}));
  Part("Chair", t, PrimitiveShape::Box, Mat("BossChair", {0.15f, 0.15f, 0.18f, 1.0f}),
       {deskAt.x, 0.55f, deskAt.y + 0.8f}, {0.7f, 1.1f, 0.6f});
  Part("Laptop", t, PrimitiveShape::Box, Mat("Laptop", {0.75f, 0.78f, 0.82f, 1.0f}),
       {deskAt.x - 0.3f, 0.83f, deskAt.y}, {0.55f, 0.05f, 0.4f});
  engine::GameObject* officePoint = Marker("OfficePoint", t, {deskAt.x, 0.0f, deskAt.y - 1.3f});
  Label("Sign", t, {deskAt.x, 2.3f, deskAt.y}, "BOSS", 0.7f, {1.0f, 0.85f, 0.85f, 1.0f});
  if (c.boss) BossPrefab::Build(t, &officePoint->transform(), c.bossStartState);

  // Without a data manager, or without amounts for this level, `demands` stays empty and the boxes
  // keep the target they already have.
  const GameDataManager* data = GameDataManager::instance();
  const auto demands =
      data ? data->GetManagerDemandAmountsByLevel(placed.upgradesLevel) : std::nullopt;
  engine::Transform* boxes = &Marker("BossBoxes", t, glm::vec3(0.0f))->transform();
  for (std::size_t i = 0; i < c.missions.size(); ++i) {
    const Mission& m = c.missions[i];
    // The place along the front follows the list order, while the box's name and target follow the
    // id: a first entry with id 1 stands leftmost but is BossBox1 and takes the second amount. In
    // a 6 by 5 office the first two boxes are at x = -1.6 and 0, and their 1.6 wide ground marks
    // just meet.
    const glm::vec2 at{-hw + 1.4f + 1.6f * static_cast<float>(i), -hd + 1.1f};
    engine::GameObject* box = ClothBoxPrefab::BuildCrate(
        {}, placed.Child("BossBox" + std::to_string(m.id), at), boxes, "BossBox");
    auto* mission = box->AddComponent<BossClothBox>();
    mission->Configure(m);
    mission->clothTypePool = GarmentPrefab::PoolTypeOf(m.clothType);
    // One colour stands for the whole mission: the first wanted one, or light grey when the
    // mission names none.
    const glm::vec4 wanted = m.wantedColors.empty() ? glm::vec4(0.9f, 0.9f, 0.9f, 1.0f)
                                                    : RopeColor(m.wantedColors.front());
    engine::GameObject* ground =
        FloorPatch("Ground", &box->transform(), {0.0f, 0.0f}, {1.6f, 1.3f},
                   Mat("BossBoxGround", {wanted.x, wanted.y, wanted.z, 0.6f}, 0.15f), 0.03f);
    mission->ground = ground->GetComponent<engine::MeshRenderer>();
    mission->groundColorless = Mat("BossBoxGroundColorless", {0.9f, 0.9f, 0.9f, 0.5f}, 0.15f);
    auto look = Mat("BossCloth", wanted);
    look->SetColor("_color1", wanted);
    mission->wantedMaterial = look;
    mission->wantedMaterialNoColor = Mat("BossClothNoColor", ClothColor(m.clothType));
    mission->widgetPicture = Picture(m.clothType);
    mission->widgetColor = wanted;
    const auto id = static_cast<std::size_t>(m.id);
    // An id beyond the end of the table leaves desiredValue as it was. The target has to be
    // settled before the label below, whose text is made from it once here.
    const bool known = demands && id < demands->size();
    if (known) mission->desiredValue = (*demands)[id];
    mission->collected = Label("Collected", &box->transform(), {0.0f, 1.0f, 0.0f},
                               BossClothBox::CollectedText(0, mission->desiredValue), 0.45f);
    Part("Wanted", &box->transform(), PrimitiveShape::Box, Mat("Wanted", ClothColor(m.clothType)),
         {0.0f, 0.25f, 0.0f}, {0.5f, 0.12f, 0.4f});
  }
  return root;
}

// Relies on `objects` having one direct child per placement, in the order of level.objects, since
// each office is found by its index. Call it after the whole level is built, because a name may
// belong to a placement listed after the office.
void BossOfficePrefab::WireCompletion(const LevelDefinition& level, engine::Transform* objects) {
  // Every placement of a name (the pieces of one barrier share it), directly under `objects`.
  const auto placed = [&](const std::string& name) {
    std::vector<engine::GameObject*> found;
    for (int i = 0; i < objects->ChildCount(); ++i)
      if (objects->GetChild(i)->gameObject().Name() == name)
        found.push_back(&objects->GetChild(i)->gameObject());
    return found;
  };
  for (std::size_t i = 0; i < level.objects.size(); ++i) {
    const LevelDefinition::Placement& placement = level.objects[i];
    if (placement.prefab != kName) continue;
    // Read when the level was checked: no error now.
    FieldErrors errors(level.file);
    FieldReader fields(errors, placement.fields, placement.path);
    // A null level skips the name check here; a name that matches nothing simply adds no objects.
    const Config config = Read(fields, nullptr);
    // One root per placement, in file order.
    if (static_cast<int>(i) >= objects->ChildCount()) continue;
    engine::GameObject* office = &objects->GetChild(static_cast<int>(i))->gameObject();
    std::vector<engine::GameObject*> opens, closes;
    for (const std::string& name : config.openOnComplete)
      for (engine::GameObject* go : placed(name)) opens.push_back(go);
    for (const std::string& name : config.closeOnComplete)
      for (engine::GameObject* go : placed(name)) closes.push_back(go);
    // Every box of the office receives the full lists, so whichever mission is finished last has
    // all the objects at hand.
    for (BossClothBox* box : office->GetComponentsInChildren<BossClothBox>(true)) {
      for (engine::GameObject* go : opens) box->objectOpenOnComplete.emplace_back(go);
      for (engine::GameObject* go : closes) box->objectCloseOnComplete.emplace_back(go);
    }
    // What the missions open waits for them.
    for (engine::GameObject* go : opens) go->SetActive(false);
  }
}

}  // namespace game
