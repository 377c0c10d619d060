/*
 * Turns an unlock pad's level entry into a prefab and builds the pad from it. `Reader` fills a
 * `Config`, checking the pad's name, price and size before the nested "opens" placement, and
 * returns a closure that calls `Build` once a parent exists. All problems go to the shared error
 * list, and any of them yields an empty prefab. The `kKinds` table ties both halves together: it
 * sets what a pad may open and the caption it shows.
 */
#include "game/prefabs/UnlockPadPrefab.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/balance/GameDataManager.h"
#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

namespace {

using Enums::ObjectName;
using Enums::UnlockType;

// A null `prefab` marks a room pad: `Reader` then skips the name range and puts no limit on the
// prefab under "opens", so `first` and `last` go unread. The range is compared by enum value, both
// ends included.
struct Kind {
  UnlockType type;
  const char* prefab;  // the prefab that takes this pad's objectName
  ObjectName first, last;
  const char* caption;
};
constexpr Kind kKinds[] = {
    {UnlockType::Model, "Model", ObjectName::Model1, ObjectName::Model10, "MODEL"},
    {UnlockType::SewingMachine, "SewingMachine", ObjectName::SewingMachine1,
     ObjectName::SewingMachine18, "MACHINE"},
    {UnlockType::Rope, "Roller", ObjectName::Roller1, ObjectName::Roller20, "ROLLER"},
    {UnlockType::PlayerUpgrade, nullptr, ObjectName::Model1, ObjectName::Worker, "STATS ROOM"},
    {UnlockType::WorkerUpgrade, nullptr, ObjectName::Model1, ObjectName::Worker, "HR ROOM"},
};

// A type without a row gets the first one, so the reference is always valid, but such a pad would
// be checked and captioned as a Model pad. Give a new unlock type its own row.
const Kind& KindOf(UnlockType type) {
  for (const Kind& k : kKinds)
    if (k.type == type) return k;
  return kKinds[0];
}

// The locked object's outline, faint, where it will stand.
void BuildPreview(const UnlockPadPrefab::Config& c, engine::Transform* visuals) {
  using namespace parts;
  using engine::PrimitiveShape;
  // These start unset: a case must assign all four or return, as the default does for pads with no
  // outline.
  glm::vec4 color;
  PrimitiveShape shape;
  glm::vec3 centre, scale;
  switch (c.place.unlockType) {
    case UnlockType::SewingMachine:
      color = colors::kMachineBody;
      shape = PrimitiveShape::Box;
      // Half the 0.9 height, so the box rests on the floor; 2.2 by 1.3 is the footprint of the
      // sewing machine's Body.
      centre = {0.0f, 0.45f, 0.0f};
      scale = {2.2f, 0.9f, 1.3f};
      break;
    case UnlockType::Rope:
      color = c.opensColor ? RopeColor(*c.opensColor) : colors::kWood;
      shape = PrimitiveShape::Cylinder;
      centre = {0.0f, 0.75f, 0.0f};
      scale = {0.95f, 0.75f, 0.95f};
      break;
    case UnlockType::Model:
      color = colors::kMannequin;
      shape = PrimitiveShape::Capsule;
      centre = {0.0f, 1.2f, 0.0f};
      scale = {0.72f, 0.95f, 0.55f};
      break;
    default:
      return;
  }
  // Dereferenced unchecked: the caller must make sure `opensAt` is set.
  engine::GameObject* preview = Root(*c.opensAt, visuals);
  preview->SetName("Preview");
  engine::GameObject* ghost =
      Part("Ghost", &preview->transform(), shape,
           Mat("Preview", {color.x, color.y, color.z, 0.28f}, 0.1f), centre, scale);
  ghost->GetComponent<engine::MeshRenderer>()->castShadows = false;
}

}  // namespace

engine::Prefab UnlockPadPrefab::Reader(const PrefabContext& context, FieldReader& fields) {
  Config c;
  fields.Record(c.place);
  const Kind& kind = KindOf(c.place.unlockType);
  // Skipped after an earlier failure, when `c.place` may still hold defaults that would raise a
  // misleading second error.
  if (fields.Ok() && kind.prefab &&
      (static_cast<int>(c.place.objectName) < static_cast<int>(kind.first) ||
       static_cast<int>(c.place.objectName) > static_cast<int>(kind.last))) {
    fields.Fail("objectName", fmt::format("a {} pad opens one of {} … {}, not \"{}\"",
                                          EnumName(c.place.unlockType), EnumName(kind.first),
                                          EnumName(kind.last), EnumName(c.place.objectName)));
  }
  // Only a missing price fails; a price of 0 is still a value and passes.
  if (fields.Ok() && GameDataManager::instance() &&
      !UnlockPlace::PriceOf(c.place.unlockType, c.place.objectName, context.upgradesLevel)) {
    // Checked where the balance is loaded (the level being opened); a content check before
    // the game boots has no balance to ask.
    fields.Fail("objectName", fmt::format("the balance gives no price for a {} pad \"{}\" on "
                                          "level {}",
                                          EnumName(c.place.unlockType),
                                          EnumName(c.place.objectName), context.upgradesLevel));
  }
  fields.Record(c);
  // Testing the shorter side covers both: [2, 0.4] is judged by 0.4. An absent size keeps the
  // default, unchecked.
  if (fields.Has("size")) fields.AtLeast("size", std::min(c.size.x, c.size.y), 0.5f);

  if (const nlohmann::json* opens = fields.Raw("opens")) {
    const std::string path = fields.PathOf("opens");
    LevelDefinition::Placement inner = ParsePlacement(*opens, path, fields.Errors());
    // What the pad opens is known by the pad's name.
    const std::string padName(EnumName(c.place.objectName));
    // The nested objectName may be left out, in which case the pad's is filled in; if written, it
    // must match, so that pad and object share one identity.
    if (kind.prefab && inner.prefab == kind.prefab) {
      if (!inner.fields.contains("objectName")) {
        inner.fields["objectName"] = padName;
        // A name written in "opens" wins over the pad's. `StagesPrefab::FindPlaced` looks up
        // objects under a pad by name.
        if (!opens->contains("name")) inner.name = padName;
      } else if (inner.fields["objectName"] != padName) {
        fields.Errors().Fail(JoinPath(path, "fields.objectName"),
                             "must be the pad's objectName \"" + padName + "\"");
      }
    } else if (kind.prefab && !inner.prefab.empty()) {
      fields.Errors().Fail(JoinPath(path, "prefab"),
                           fmt::format("a {} pad opens a {}, not a {}",
                                       EnumName(c.place.unlockType), kind.prefab, inner.prefab));
    }
    // The nested prefab is read only from a placement that passed so far. `opens`, `opensName` and
    // `opensAt` are set together here, and `Build` relies on that.
    if (fields.Ok()) {
      c.opens = context.library.Read(inner, context.upgradesLevel, fields.Errors());
      c.opensName = inner.name;
      c.opensAt = Placed::Of(inner, context.upgradesLevel);
      // The type is tested first because `get<std::string>()` throws on a JSON value that is not a
      // string.
      if (inner.fields.contains("ropeColorType") && inner.fields["ropeColorType"].is_string())
        c.opensColor =
            EnumFromName<Pools::RopeColorType>(inner.fields["ropeColorType"].get<std::string>());
    }
  }
  if (!fields.Ok()) return {};
  // Config and placement are captured by value, since the closure outlives this call and its
  // reader.
  return [c, placed = Placed::Of(context.placement, context.upgradesLevel)](
             engine::Transform* parent) { return Build(c, placed, parent); };
}

engine::GameObject* UnlockPadPrefab::Build(const Config& c, const Placed& placed,
                                           engine::Transform* parent) {
  using namespace parts;
  using engine::PrimitiveShape;
  engine::GameObject* root = Root(placed, parent);
  root->SetTag(c.place.isRewarded ? "UnlockBoxRewarded" : "UnlockBox");
  auto* place = root->AddComponent<UnlockPlace>();
  place->Configure(c.place);
  // The burst of gold when the pad opens.
  auto* burst = root->AddComponent<engine::ParticleSystem>();
  burst->emitCount = 36;
  burst->startColor = {1.0f, 0.82f, 0.22f, 1.0f};
  burst->startLifetime = 0.9f;
  burst->startSpeed = 6.0f;
  burst->startSize = 0.16f;
  burst->spreadAngle = 60.0f;
  burst->duration = 0.1f;
  place->openBurst = burst;
  TriggerBox(*root, c.size, 1.0f);
  engine::Transform* t = &root->transform();

  // Child 0: what the pad opens, hidden until it is paid for.
  engine::GameObject* opened = c.opens ? c.opens(t) : nullptr;
  if (!opened) opened = Marker(c.opensName, t, glm::vec3(0.0f));
  opened->SetActive(false);

  // Child 1: the pad itself.
  engine::Transform* v = &engine::GameObject::Create("Visuals", t)->transform();
  const glm::vec4 color = c.place.isRewarded ? colors::kRewardedPad : colors::kUnlockPad;
  FloorPatch("Pad", v, {0.0f, 0.0f}, c.size, Mat("UnlockPad", color, 0.2f));
  auto ring = Mat("FillSprite", {1.0f, 1.0f, 1.0f, 0.75f}, 0.4f);
  ring->SetFloat("_Arc1", 360.0f);
  // Sized by the shorter side to stay inside the pad: a 2 by 3 pad gives 1.56.
  const float ringSize = std::min(c.size.x, c.size.y) * 0.78f;
  // A dark track under the ring, so the part already paid shows as a gap.
  engine::GameObject* track =
      Part("FillTrack", v, PrimitiveShape::Cylinder,
           Mat("FillTrack", glm::vec4(glm::vec3(color) * 0.45f, 1.0f), 0.0f), {0.0f, 0.025f, 0.0f},
           {ringSize, 0.005f, ringSize});
  track->GetComponent<engine::MeshRenderer>()->castShadows = false;
  engine::GameObject* fill = Part("FillSprite", v, PrimitiveShape::Cylinder, ring,
                                  {0.0f, 0.035f, 0.0f}, {ringSize, 0.005f, ringSize});
  auto* ringRenderer = fill->GetComponent<engine::MeshRenderer>();
  ringRenderer->castShadows = false;
  place->fillSprite = ringRenderer;
  // Covers the middle 62% of the disc, leaving a band visible as the ring. Track, fill and this
  // patch sit at 0.025, 0.035 and 0.045, so none is hidden by the one below.
  FloorPatch("Inner", v, {0.0f, 0.0f}, glm::vec2(ringSize * 0.62f),
             Mat("UnlockPadInner", color * glm::vec4(0.75f, 0.75f, 0.75f, 1.3f), 0.1f), 0.045f);

  // Without a price the label is left blank.
  const std::optional<int> price =
      UnlockPlace::PriceOf(c.place.unlockType, c.place.objectName, placed.upgradesLevel);
  engine::GameObject* money =
      Part("MoneyIcon", v, PrimitiveShape::Cylinder, Mat("Coin", colors::kGold, 0.35f),
           {0.0f, 0.5f, 0.0f}, {0.45f, 0.035f, 0.45f});
  money->transform().SetLocalEulerAngles({60.0f, 0.0f, 0.0f});
  engine::WorldText* value =
      Label("ValueTxt", v, {0.0f, 1.05f, 0.0f}, price ? std::to_string(*price) : "", 0.62f);
  engine::GameObject* ad = Marker("AdIcon", v, {0.0f, 0.9f, 0.0f});
  Label("AdText", &ad->transform(), glm::vec3(0.0f), "AD", 0.6f, {0.95f, 0.9f, 1.0f, 1.0f});
  engine::GameObject* loading =
      Part("LoadingSprite", v, PrimitiveShape::Box, Mat("Spinner", {1.0f, 1.0f, 1.0f, 0.8f}, 0.3f),
           {0.0f, 0.9f, 0.0f}, {0.35f, 0.35f, 0.05f});
  loading->SetActive(false);
  place->moneyIcon = money;
  place->valueTxt = value;
  place->adIcon = ad;
  place->loadingSprite = loading;
  // Both looks are built in either case, so `place` has every pointer set; only the one that
  // doesn't apply is hidden.
  if (c.place.isRewarded) {
    money->SetActive(false);
    value->gameObject().SetActive(false);
  } else {
    ad->SetActive(false);
  }
  if (c.opensAt) BuildPreview(c, v);
  // Sits 0.25 beyond the pad's -z edge: a depth of 2 puts it at z = -1.25.
  Label("Caption", v, {0.0f, 0.25f, -c.size.y * 0.5f - 0.25f}, KindOf(c.place.unlockType).caption,
        0.32f, {0.95f, 1.0f, 0.95f, 1.0f});
  return root;
}

}  // namespace game
