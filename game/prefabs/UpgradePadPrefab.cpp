/*
 * Reads and builds upgrade stations, whether they stand alone or belong to an object through its
 * "upgradePad" field. Both kinds share Read and Build; ReadAttached and BuildAttached only add the
 * nested field and the offset from the object. A null default panel is what tells Read that the
 * station stands alone. Read turns the panel's name into the number stored in the station's
 * definition, and Build passes that definition to the component.
 */
#include "game/prefabs/UpgradePadPrefab.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

namespace {

struct Station {
  const char* name;
  int value;
};
// The names are matched exactly, including case, and each number must equal the Panel::Type value
// of that panel.
constexpr Station kStations[] = {
    {"UpgradeSewing", 270}, {"UpgradeRope", 272},   {"WorkerUpgrade", 273},
    {"PlayerUpgrade", 275}, {"ModelPurchase", 276},
};

const Station* FindStation(const std::string& name) {
  for (const Station& s : kStations)
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace

std::optional<int> UpgradePadPrefab::StationPanelType(const std::string& name) {
  if (const Station* s = FindStation(name)) return s->value;
  return std::nullopt;
}

UpgradePadPrefab::Config UpgradePadPrefab::Read(FieldReader& fields, const char* defaultPanel) {
  Config c;
  // Set before the field is read, so an object's pad that names no panel keeps the object's own.
  if (defaultPanel) c.panelName = defaultPanel;
  if (defaultPanel)
    fields.Field("panelType", c.panelName);
  else
    fields.Required("panelType", c.panelName);
  const bool standAlone = defaultPanel == nullptr;
  // Only the stats and HR rooms stand alone (their objects are the avatar's and the workers'
  // upgrade sets); every other station lists the upgrades of the object it belongs to.
  const bool roomPanel = c.panelName == "PlayerUpgrade" || c.panelName == "WorkerUpgrade";
  // An unknown name leaves `value` empty and falls through to the last branch. A known one is
  // tested against where the pad is: UpgradeRope is refused on a stand-alone pad, and also on an
  // object whose default is UpgradeSewing. Only a name that passes both tests sets panelType.
  if (auto value = StationPanelType(c.panelName); value && standAlone && !roomPanel)
    fields.Fail("panelType", "a stand-alone " + c.panelName +
                                 " station has no object to upgrade (place it as the object's "
                                 "\"upgradePad\" field)");
  else if (value && !standAlone && c.panelName != defaultPanel)
    fields.Fail("panelType", "this object's station opens " + std::string(defaultPanel) + ": a " +
                                 c.panelName +
                                 " panel would list upgrades the object does not have");
  else if (value)
    c.station.panelType = *value;
  else
    fields.Fail("panelType",
                "\"" + c.panelName +
                    "\" is not an upgrade station's panel (UpgradeSewing, UpgradeRope, "
                    "PlayerUpgrade, WorkerUpgrade, ModelPurchase)");
  fields.Record(c.station);
  // Reads just the size, the one member Config::Fields visits.
  fields.Record(c);
  // A gauge running from 0 to 1 at 0.01 per second takes 100 seconds; at zero it would never fill.
  if (fields.Has("fillSpeed")) fields.AtLeast("fillSpeed", c.station.fillSpeed, 0.01f);
  if (fields.Has("size")) fields.AtLeast("size", std::min(c.size.x, c.size.y), 0.5f);
  return c;
}

engine::GameObject* UpgradePadPrefab::Build(const Config& c, const Placed& placed,
                                            engine::Transform* parent) {
  using namespace parts;
  engine::GameObject* root = Root(placed, parent);
  TriggerBox(*root, c.size, 1.0f);
  auto* station = root->AddComponent<UpgradableObjectUpgradeBox>();
  station->Configure(c.station);
  engine::Transform* visuals =
      &engine::GameObject::Create("Visuals", &root->transform())->transform();
  FloorPatch("Base", visuals, {0.0f, 0.0f}, c.size, Mat("UpgradePad", colors::kUpgradePad, 0.15f));
  FloorPatch("Inner", visuals, {0.0f, 0.0f}, c.size * 0.7f,
             Mat("UpgradePadInner", {0.85f, 0.93f, 1.0f, 0.45f}, 0.2f), 0.03f);
  // The gauge rises from the floor as the player stands on the pad.
  engine::GameObject* filler = Marker("UpgradeAreaFiller", &root->transform(), glm::vec3(0.0f));
  // Zero height keeps the gauge flat until the station raises this scale.
  filler->transform().SetLocalScale({1.0f, 0.0f, 1.0f});
  station->upgradeAreaFiller = filler;
  // Its centre height is half its 0.7 height, so the base lies at the filler's origin and scaling
  // moves only the top: at scale 0.5 it reaches 0.35.
  Part("Gauge", &filler->transform(), engine::PrimitiveShape::Box,
       Mat("UpgradeGauge", {0.45f, 0.75f, 1.0f, 0.35f}, 0.3f), {0.0f, 0.35f, 0.0f},
       {c.size.x * 0.92f, 0.7f, c.size.y * 0.92f});
  // An up arrow: what the pad is for, readable from afar.
  auto arrow = Mat("UpgradeArrow", {0.90f, 0.96f, 1.0f, 1.0f}, 0.35f);
  Part("ArrowHead", visuals, engine::PrimitiveShape::Cone, arrow, {0.0f, 0.75f, 0.0f},
       {0.55f, 0.4f, 0.55f});
  Part("ArrowStem", visuals, engine::PrimitiveShape::Box, arrow, {0.0f, 0.4f, 0.0f},
       {0.18f, 0.35f, 0.18f});
  Label("Title", visuals, {0.0f, 0.25f, -c.size.y * 0.5f - 0.25f}, "UPGRADE", 0.32f,
        {0.85f, 0.93f, 1.0f, 1.0f});
  return root;
}

std::optional<UpgradePadPrefab::Attached> UpgradePadPrefab::ReadAttached(FieldReader& objectFields,
                                                                         const char* defaultPanel,
                                                                         glm::vec2 defaultOffset) {
  // A missing field is no error; the object simply has no station.
  if (!objectFields.Raw("upgradePad")) return std::nullopt;
  FieldReader fields = objectFields.Nested("upgradePad");
  Attached a;
  // Set first so that it stands when the field gives no offset.
  a.offset = defaultOffset;
  fields.Field("offset", a.offset);
  a.config = Read(fields, defaultPanel);
  // Comes last, once the offset and the station's own fields have been taken from this same
  // reader.
  fields.Finish();
  return a;
}

engine::GameObject* UpgradePadPrefab::BuildAttached(const Attached& attached, const Placed& object,
                                                    engine::Transform* objectTransform) {
  // The object is the parent because the station looks there for what it upgrades.
  return Build(attached.config, object.Child("UpgradePad", attached.offset), objectTransform);
}

}  // namespace game
