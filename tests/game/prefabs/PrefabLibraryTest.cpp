/*
 * Drives the prefab library the way a level file would: a JSON snippet is parsed into a placement,
 * read into a prefab with errors collected by field path, and built only if reading gave a usable
 * prefab. One test feeds bad placements and compares the first error, while the others build good
 * ones and inspect names, tags, colliders, positions and component fields. Unlock pads also depend
 * on a GameDataManager in the world, because their prices come from its balance. Tests that need
 * prices must therefore create that object before building the pad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/balance/BalanceValues.h"
#include "game/balance/GameDataManager.h"
#include "game/boss/BossClothBox.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelDefinition.h"
#include "game/flow/OpenNextLevelGate.h"
#include "game/prefabs/PrefabLibrary.h"
#include "game/production/ClothBox.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/Model.h"
#include "game/shopfloor/MoneyBox.h"
#include "game/unlocks/UnlockPlace.h"
#include "game/unlocks/UpgradableObjectUpgradeBox.h"

using namespace game;

namespace {

// Parses one object as if it were the first in the level's list, which is why the expected
// messages start with "objects[0]". Errors at this stage go to a local list and fail the test at
// once; only those found later, by the library's Read, reach Built. The message operand errors[0]
// is evaluated only when the expectation fails, that is, when the list has an entry.
LevelDefinition::Placement Placement(const std::string& json) {
  std::vector<std::string> errors;
  FieldErrors f("level.json", errors);
  auto placement = ParsePlacement(nlohmann::json::parse(json), "objects[0]", f);
  EXPECT_TRUE(errors.empty()) << errors[0];
  return placement;
}

// Reads and (when good) builds one placement; errors as the level file would report them.
struct Built {
  // Filled by Read in the order the problems are found; the tests look at the first entry.
  std::vector<std::string> errors;
  // Stays null when Read returns an empty prefab, so a null root is how a refused placement shows.
  engine::GameObject* root = nullptr;
};
// Goes through both stages, reading and then building, and returns the outcome of each. The level
// matters for pads, whose price is looked up per level; the other objects here are built with the
// default of 1.
Built Build(const std::string& json, int level = 1) {
  Built b;
  // The collector writes into b.errors, so b has to exist before it.
  FieldErrors f("level.json", b.errors);
  engine::Prefab prefab = PrefabLibrary::Game().Read(Placement(json), level, f);
  if (prefab) {
    // The batch covers just the construction and closes before the result is returned, so callers
    // inspect an object whose batch has ended.
    engine::LifecycleBatch batch;
    b.root = prefab(nullptr);
  }
  return b;
}

// Looks up a descendant by a slash-separated path such as "Visuals/ValueTxt" and gives null when
// the path leads nowhere. Callers that chain straight into the result rely on the path existing;
// those that want a readable failure assert on it first.
engine::GameObject* Child(engine::GameObject* parent, const std::string& path) {
  engine::Transform* t = parent->transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

// The trigger on the object itself (floor objects carry their own).
engine::Collider* OwnTrigger(engine::GameObject* go) {
  // Only components on the object itself are searched, so a trigger on a nested box or station
  // cannot stand in for a missing one on the root. The first match wins.
  for (auto* c : go->GetComponents<engine::Collider>())
    if (c->isTrigger) return c;
  return nullptr;
}

// Counts the colliders that block movement and leaves triggers out. A sewing machine has a trigger
// of its own and another on its cloth box, yet the result is 1, for the table.
int SolidsBelow(engine::GameObject* go) {
  int n = 0;
  for (auto* c : go->GetComponentsInChildren<engine::Collider>(true)) n += c->isTrigger ? 0 : 1;
  return n;
}

}  // namespace

// Runs a table of faulty placements, each with one expected message. A refusal must leave no root,
// no object in the world, and a first error that names the exact field path and the reason.
TEST(PrefabLibrary, BadPlacementsNameTheFieldAndWhyAndBuildNothing) {
  struct Case {
    const char* json;
    // Holds the beginning of the message, not necessarily all of it. The unknown-prefab case stops
    // after "ClothBox", so the names listed after that can change without breaking the test.
    const char* error;
  };
  const Case cases[] = {
      {R"({"prefab": "Rolle", "position": [0, 0]})",
       "level.json: objects[0].prefab: unknown prefab \"Rolle\" (known: BossOffice, ClothBox"},
      {R"({"prefab": "Roller", "position": [0, 0], "fields": {"ropeColorType": "Red"}})",
       "level.json: objects[0].fields.objectName: missing"},
      {R"({"prefab": "Roller", "position": [0, 0], "fields": {"objectName": "Model1", "ropeColorType": "Red"}})",
       "level.json: objects[0].fields.objectName: \"Model1\" is not one of Roller1 … Roller20"},
      {R"({"prefab": "Roller", "position": [0, 0], "fields": {"objectName": "Roller1", "ropeColorType": "Mauve"}})",
       "level.json: objects[0].fields.ropeColorType: \"Mauve\" is not a RopeColorType name"},
      {R"({"prefab": "Roller", "position": [0, 0], "fields": {"objectName": "Roller1", "ropeColorType": "Red", "isfree": true}})",
       "level.json: objects[0].fields.isfree: unknown field"},
      {R"({"prefab": "SewingMachine", "position": [0, 0], "fields": {"objectName": "SewingMachine1", "poolType": "Money"}})",
       "level.json: objects[0].fields.poolType: a machine sews garments: not \"Money\""},
      {R"({"prefab": "SewingMachine", "position": [0, 0], "fields": {"objectName": "SewingMachine1", "upgradePad": {"panelType": "Shop"}}})",
       "level.json: objects[0].fields.upgradePad.panelType: \"Shop\" is not an upgrade station's "
       "panel"},
      // A station must reach an object whose upgrades its panel lists.
      {R"({"prefab": "UpgradePad", "position": [0, 0], "fields": {"panelType": "UpgradeSewing"}})",
       "level.json: objects[0].fields.panelType: a stand-alone UpgradeSewing station has no "
       "object to upgrade"},
      {R"({"prefab": "SewingMachine", "position": [0, 0], "fields": {"objectName": "SewingMachine1", "upgradePad": {"panelType": "PlayerUpgrade"}}})",
       "level.json: objects[0].fields.upgradePad.panelType: this object's station opens "
       "UpgradeSewing: a PlayerUpgrade panel would list upgrades the object does not have"},
      {R"({"prefab": "SewingMachine", "position": [0, 0], "fields": {"objectName": "SewingMachine1", "upgradePad": {"ofset": [1, 0]}}})",
       "level.json: objects[0].fields.upgradePad.ofset: unknown field"},
      {R"({"prefab": "Model", "position": [0, 0], "fields": {"objectName": "Model1", "lineSlots": 40}})",
       "level.json: objects[0].fields.lineSlots: must be between 1 and 12"},
      // A line without slots would never get a customer: refused at load, also behind a pad.
      {R"({"prefab": "UnlockPad", "position": [0, 0], "fields": {"unlockType": "Model", "objectName": "Model2",
           "opens": {"prefab": "Model", "position": [1, 0], "fields": {"lineSlots": 0}}}})",
       "level.json: objects[0].fields.opens.fields.lineSlots: must be between 1 and 12"},
      {R"({"prefab": "Model", "position": [0, 0], "fields": {"objectName": "Model1", "takeClothTime": -1}})",
       "level.json: objects[0].fields.takeClothTime: must be at least 0"},
      {R"({"prefab": "UnlockPad", "position": [0, 0], "fields": {"unlockType": "Model", "objectName": "Roller2"}})",
       "level.json: objects[0].fields.objectName: a Model pad opens one of Model1 … Model10, not "
       "\"Roller2\""},
      {R"({"prefab": "UnlockPad", "position": [0, 0], "fields": {"unlockType": "Rope", "objectName": "Roller2",
           "opens": {"prefab": "Roller", "position": [1, 0], "fields": {"objectName": "Roller3", "ropeColorType": "Red"}}}})",
       "level.json: objects[0].fields.opens.fields.objectName: must be the pad's objectName "
       "\"Roller2\""},
      {R"({"prefab": "UnlockPad", "position": [0, 0], "fields": {"unlockType": "Rope", "objectName": "Roller2",
           "opens": {"prefab": "Model", "position": [1, 0]}}})",
       "level.json: objects[0].fields.opens.prefab: a Rope pad opens a Roller, not a Model"},
      {R"({"prefab": "UnlockPad", "position": [0, 0], "fields": {"unlockType": "Rope", "objectName": "Roller2",
           "opens": {"prefab": "Roller", "position": [1, 0]}}})",
       "level.json: objects[0].fields.opens.fields.ropeColorType: missing"},
      {R"({"prefab": "BossOffice", "position": [0, 0], "fields": {"missions": []}})",
       "level.json: objects[0].fields.missions: expected a list of at least one mission"},
      {R"({"prefab": "BossOffice", "position": [0, 0], "fields": {"missions": [{"wantedColors": ["Red", "Blue"]}]}})",
       "level.json: objects[0].fields.missions[0].wantedColors[1]: colours must be listed in "
       "ascending order"},
      {R"({"prefab": "ClothBox", "position": [0, 0], "fields": {"increaseV": [0, 0.1]}})",
       "level.json: objects[0].fields.increaseV: expected [x, y, z] (three numbers)"},
      // The HR room hires five workers: each needs a place, and job seekers a way in.
      {R"({"prefab": "WorkerSpawner", "position": [0, 0], "fields": {"entrance": {"position": [0, -5]},
           "workers": [[0, 0], [1, 0], [2, 0]]}})",
       "level.json: objects[0].fields.workers: 3 place(s): the HR room can hire 5 workers and "
       "needs "
       "a place for each"},
      {R"({"prefab": "WorkerSpawner", "position": [0, 0], "fields": {"entrance": {"position": [0, -5]}}})",
       "level.json: objects[0].fields.workers: missing: the HR room needs a place for each of the "
       "5 "
       "workers it can hire"},
      {R"({"prefab": "WorkerSpawner", "position": [0, 0], "fields": {
           "workers": [[0, 0], [1, 0], [2, 0], [3, 0], [4, 0]]}})",
       "level.json: objects[0].fields.entrance: missing: job seekers come in at the workers' "
       "entrance"},
      {R"({"prefab": "WorkerSpawner", "position": [0, 0], "fields": {"entrance": {"yaw": 90},
           "workers": [[0, 0], [1, 0], [2, 0], [3, 0], [4, 0]]}})",
       "level.json: objects[0].fields.entrance.position: missing"},
      {R"({"prefab": "Decoration", "position": [0, 0], "fields": {"shape": "torus"}})",
       "level.json: objects[0].fields.shape: expected box, cylinder, sphere, capsule, cone or "
       "plane"},
  };
  for (const Case& c : cases) {
    // A fresh world per case makes the object count of zero speak for this case alone, including
    // objects half built before an error was found.
    engine::World world;
    Built b = Build(c.json);
    EXPECT_EQ(b.root, nullptr) << c.json;
    EXPECT_EQ(world.ObjectCount(), 0u) << c.json;
    // Must come before errors[0] is read below. Being an ASSERT, it also ends the whole test, so
    // the cases after a silent refusal are not run.
    ASSERT_FALSE(b.errors.empty()) << c.json;
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // when the message begins with the expected text and npos otherwise.
    EXPECT_EQ(b.errors[0].rfind(c.error, 0), 0u) << b.errors[0];
  }
}

TEST(PrefabLibrary, ProductionObjectsCarryTheirTagsTriggersAndSolids) {
  engine::World world;
  // The empty upgradePad object still asks for a station, with default settings. The position and
  // the yaw are both non-zero so that the station check below can tell a local offset from a world
  // one.
  Built roller = Build(R"({"prefab": "Roller", "position": [2, 3], "yaw": 90,
      "fields": {"objectName": "Roller4", "ropeColorType": "Blue", "upgradePad": {}}})");
  ASSERT_NE(roller.root, nullptr) << roller.errors[0];
  EXPECT_EQ(roller.root->Name(), "Roller4");  // named after its saved identity
  EXPECT_EQ(roller.root->Tag(), "Roller");
  ASSERT_NE(OwnTrigger(roller.root), nullptr);
  // A placement gives two numbers, x and z on the floor: [2, 3] becomes (2, 0, 3).
  EXPECT_EQ(roller.root->transform().Position(), glm::vec3(2, 0, 3));
  EXPECT_NEAR(roller.root->transform().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NE(Child(roller.root, "Stand")->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_FALSE(Child(roller.root, "RefillUI")->ActiveSelf());
  engine::GameObject* station = Child(roller.root, "UpgradePad");
  ASSERT_NE(station, nullptr);
  EXPECT_NE(Child(station, "UpgradeAreaFiller"), nullptr);
  // The station's default offset is in the roller's frame: (0, -2) turned by 90 degrees.
  EXPECT_NEAR(station->transform().Position().x, 0.0f, 1e-4f);
  // Turning (0, 0, -2) by 90 degrees about y gives (-2, 0, 0), and adding the roller's (2, 0, 3)
  // gives (0, 0, 3). An offset that ignored the yaw would end at (2, 0, 1).
  EXPECT_NEAR(station->transform().Position().z, 3.0f, 1e-4f);

  Built machine = Build(R"({"prefab": "SewingMachine", "position": [0, 0],
      "fields": {"objectName": "SewingMachine2", "poolType": "Pant"}})");
  ASSERT_NE(machine.root, nullptr) << machine.errors[0];
  EXPECT_EQ(machine.root->Tag(), "Sewing");
  ASSERT_NE(OwnTrigger(machine.root), nullptr);
  EXPECT_EQ(SolidsBelow(machine.root), 1);  // the table
  engine::GameObject* box = Child(machine.root, "ClothBox");
  ASSERT_NE(box, nullptr);
  // The tag depends on the owner: the box of a sewing machine is tagged "ClothBox", while the
  // child of the same name under a model is tagged "ModelBox", as checked further down.
  EXPECT_EQ(box->Tag(), "ClothBox");
  EXPECT_NE(OwnTrigger(box), nullptr);
  for (const char* place : {"RopePlace0/YarnPoint", "RopePlace1/YarnPoint", "RopePlace2/YarnPoint"})
    EXPECT_NE(Child(machine.root, place), nullptr) << place;

  Built model = Build(R"({"prefab": "Model", "position": [0, 0],
      "fields": {"objectName": "Model2", "lineSlots": 3, "moneyBox": {"pieces": 9}}})");
  ASSERT_NE(model.root, nullptr) << model.errors[0];
  EXPECT_EQ(SolidsBelow(model.root), 1);  // the pedestal
  EXPECT_EQ(Child(model.root, "ClothBox")->Tag(), "ModelBox");
  engine::GameObject* money = Child(model.root, "MoneyBox");
  EXPECT_EQ(money->Tag(), "MoneyBox");
  EXPECT_NE(OwnTrigger(money), nullptr);
  // The pieces are pooled notes laid on the pile when the level runs (MoneyBoxTest).
  EXPECT_EQ(money->GetComponent<MoneyBox>()->pieces, 9);
  // One child per slot, matching the lineSlots of 3 in the placement.
  EXPECT_EQ(Child(model.root, "CustomerLine")->transform().ChildCount(), 3);
  EXPECT_FALSE(Child(model.root, "ClothTshirt")->ActiveSelf());  // bare until dressed
}

// Covers a priced pad that hides a machine, then a rewarded pad that opens nothing. The balance is
// put into the world first, since the price is taken from it when the pad is made.
TEST(PrefabLibrary, UnlockPadsHideWhatTheyOpenAndShowTheBalancePrice) {
  engine::World world;
  BalanceValues balance;
  // The leading 2 is the level, and the list holds the prices by machine number. SewingMachine2 on
  // level 2 takes the second entry, 500, which is the text expected on the pad.
  balance.levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries = {{2, {100, 500, 1000}}};
  // Gives level 1 three model prices, so the Model3 pad built below on the default level has an
  // entry and is not refused for lacking one.
  balance.levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries = {{1, {50, 80, 120}}};
  engine::GameObject::Create("Data")->AddComponent<GameDataManager>(balance);

  Built pad = Build(R"({"prefab": "UnlockPad", "position": [0, -2],
      "fields": {"unlockType": "SewingMachine", "objectName": "SewingMachine2",
                 "opens": {"prefab": "SewingMachine", "position": [0, 0]}}})",
                    2);
  ASSERT_NE(pad.root, nullptr) << pad.errors[0];
  EXPECT_EQ(pad.root->Tag(), "UnlockBox");
  ASSERT_NE(OwnTrigger(pad.root), nullptr);
  // The order of the children matters to the lines below, which fetch them by index: the opened
  // object is first and the visuals are second.
  ASSERT_EQ(pad.root->transform().ChildCount(), 2);
  engine::GameObject& opened = pad.root->transform().GetChild(0)->gameObject();
  EXPECT_EQ(opened.Name(), "SewingMachine2");  // takes the pad's name
  EXPECT_FALSE(opened.ActiveSelf());
  // The pad stands at z = -2 and the machine's own placement says [0, 0]. Were that read as an
  // offset from the pad, the machine would end up at (0, 0, -2).
  EXPECT_EQ(opened.transform().Position(), glm::vec3(0.0f));  // a world position
  EXPECT_EQ(pad.root->transform().GetChild(1)->gameObject().Name(), "Visuals");
  EXPECT_EQ(Child(pad.root, "Visuals/ValueTxt")->GetComponent<engine::WorldText>()->text, "500");
  // A faint outline of the machine stands where it will be.
  engine::GameObject* preview = Child(pad.root, "Visuals/Preview");
  ASSERT_NE(preview, nullptr);
  // Compares with the hidden object rather than a fixed point, so the outline has to follow
  // wherever the opened placement puts the machine.
  EXPECT_EQ(preview->transform().Position(), opened.transform().Position());

  Built rewarded = Build(R"({"prefab": "UnlockPad", "position": [0, 0],
      "fields": {"unlockType": "Model", "objectName": "Model3", "isRewarded": true}})");
  ASSERT_NE(rewarded.root, nullptr) << rewarded.errors[0];
  EXPECT_EQ(rewarded.root->Tag(), "UnlockBoxRewarded");
  // The price label still exists on a rewarded pad but is switched off, and the ad icon is shown
  // in its place.
  EXPECT_FALSE(Child(rewarded.root, "Visuals/ValueTxt")->ActiveSelf());
  EXPECT_TRUE(Child(rewarded.root, "Visuals/AdIcon")->ActiveSelf());
}

// Builds the objects that stand apart from the production line: a separate cloth box, the boss
// office, the exit gate and the rope boundary.
TEST(PrefabLibrary, TheOfficeTheGateAndTheBoundary) {
  engine::World world;
  Built box = Build(R"({"prefab": "ClothBox", "position": [0, 0],
      "fields": {"objectName": "Model3", "increaseV": [0, 0.1, 0.02], "isClothBox": true}})");
  ASSERT_NE(box.root, nullptr) << box.errors[0];
  const auto* stack = box.root->GetComponent<ClothBox>();
  EXPECT_EQ(stack->objectName, Enums::ObjectName::Model3);
  EXPECT_EQ(stack->increaseV, glm::vec3(0.0f, 0.1f, 0.02f));
  EXPECT_TRUE(stack->isClothBox);

  // The first mission is an empty object, which is accepted and falls back on defaults. Two
  // missions must give two boxes, each with its own tag and trigger.
  Built office = Build(R"({"prefab": "BossOffice", "position": [0, 0],
      "fields": {"missions": [{}, {"clothType": "Pant", "wantedColors": ["Blue", "Red"]}]}})");
  ASSERT_NE(office.root, nullptr) << office.errors[0];
  engine::GameObject* boxes = Child(office.root, "BossBoxes");
  ASSERT_EQ(boxes->transform().ChildCount(), 2);
  for (engine::Transform* box : boxes->transform().Children()) {
    EXPECT_EQ(box->gameObject().Tag(), "BossBox");
    EXPECT_NE(OwnTrigger(&box->gameObject()), nullptr);
  }
  EXPECT_NE(Child(office.root, "OfficePoint"), nullptr);
  EXPECT_EQ(SolidsBelow(office.root), 4);  // three partitions and the desk

  Built gate = Build(R"({"prefab": "ExitGate", "position": [0, 9]})");
  ASSERT_NE(gate.root, nullptr) << gate.errors[0];
  EXPECT_NE(gate.root->GetComponent<OpenNextLevelGate>(), nullptr);
  EXPECT_NE(OwnTrigger(gate.root), nullptr);
  EXPECT_EQ(SolidsBelow(gate.root), 2);  // the posts

  Built boundary =
      Build(R"({"prefab": "RopeBoundary", "position": [3, 0], "fields": {"size": [0.5, 10]}})");
  ASSERT_NE(boundary.root, nullptr) << boundary.errors[0];
  EXPECT_EQ(boundary.root->Tag(), "RopeBoundary");
  // OwnTrigger returns the base collider type, while the size belongs to the box. The cast gives
  // null both for a missing trigger and for one of another shape, so the next assertion covers
  // both.
  auto* trigger = dynamic_cast<engine::BoxCollider*>(OwnTrigger(boundary.root));
  ASSERT_NE(trigger, nullptr);
  // The two configured numbers are the x and z extents; the height of 1 is not part of the
  // placement.
  EXPECT_EQ(trigger->size, glm::vec3(0.5f, 1.0f, 10.0f));
}

// What a level configures reaches the component that owns it.
TEST(PrefabLibrary, EachObjectsComponentsGetTheirConfiguredFields) {
  engine::World world;
  // The values are picked to be told apart from what the component might hold anyway: a named
  // roller, a colour, a flag set to true and an uncommon fill speed.
  Built roller =
      Build(R"({"prefab": "Roller", "position": [0, 0], "fields": {"objectName": "Roller4",
      "ropeColorType": "Blue", "isFree": true, "upgradePad": {"fillSpeed": 2.5}}})");
  ASSERT_NE(roller.root, nullptr) << roller.errors[0];
  const auto* rope = roller.root->GetComponent<RollerController>();
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->objectName, Enums::ObjectName::Roller4);
  EXPECT_EQ(rope->ropeColorType, Pools::RopeColorType::Blue);
  EXPECT_TRUE(rope->isFree);
  const auto* station =
      Child(roller.root, "UpgradePad")->GetComponent<UpgradableObjectUpgradeBox>();
  ASSERT_NE(station, nullptr);
  // The placement names no panel, so the number has to come from the kind of object the station is
  // attached to.
  EXPECT_EQ(station->panelType, 272);  // the roller's own panel, UpgradeRope
  EXPECT_FLOAT_EQ(station->fillSpeed, 2.5f);

  Built machine = Build(R"({"prefab": "SewingMachine", "position": [0, 0],
      "fields": {"objectName": "SewingMachine2", "poolType": "Pant"}})");
  ASSERT_NE(machine.root, nullptr) << machine.errors[0];
  EXPECT_EQ(machine.root->GetComponent<SewingMachine>()->poolType, Pools::Types::Pant);
  EXPECT_EQ(machine.root->GetComponent<SewingMachine>()->objectName,
            Enums::ObjectName::SewingMachine2);
  // The placement names only the machine. Its nested box must be given the same identity, or the
  // two would disagree about which object they belong to.
  EXPECT_EQ(Child(machine.root, "ClothBox")->GetComponent<ClothBox>()->objectName,
            Enums::ObjectName::SewingMachine2);

  Built model = Build(R"({"prefab": "Model", "position": [0, 0], "fields": {"objectName": "Model2",
      "clothType": "Pant", "takeClothTime": 0.7, "lineSlots": 3, "lineSpacing": 1.5,
      "moneyBox": {"pieces": 9}}})");
  ASSERT_NE(model.root, nullptr) << model.errors[0];
  EXPECT_EQ(model.root->GetComponent<Model>()->clothType, Enums::ClothType::Pant);
  EXPECT_FLOAT_EQ(model.root->GetComponent<Model>()->takeClothTime, 0.7f);
  // The line settings are read from a component on the model's root, although the slots themselves
  // sit under the child named "CustomerLine".
  EXPECT_EQ(model.root->GetComponent<CustomerLine>()->lineSlots, 3);
  EXPECT_FLOAT_EQ(model.root->GetComponent<CustomerLine>()->lineSpacing, 1.5f);
  EXPECT_EQ(Child(model.root, "MoneyBox")->GetComponent<MoneyBox>()->pieces, 9);

  // This world holds no GameDataManager, so the pad is built without a price being demanded. It
  // also has no "opens" part, which is allowed.
  Built pad = Build(R"({"prefab": "UnlockPad", "position": [0, 0],
      "fields": {"unlockType": "Rope", "objectName": "Roller3", "isRewarded": true}})");
  ASSERT_NE(pad.root, nullptr) << pad.errors[0];
  const auto* place = pad.root->GetComponent<UnlockPlace>();
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->unlockType, Enums::UnlockType::Rope);
  EXPECT_EQ(place->objectName, Enums::ObjectName::Roller3);
  EXPECT_TRUE(place->isRewarded);

  // Model3 is a valid identity for a stand-alone box too: the box takes over the name it is given,
  // and all three components of the stacking step must arrive unchanged.
  Built box = Build(R"({"prefab": "ClothBox", "position": [0, 0],
      "fields": {"objectName": "Model3", "increaseV": [0, 0.1, 0.02], "isClothBox": true}})");
  ASSERT_NE(box.root, nullptr) << box.errors[0];
  const auto* stack = box.root->GetComponent<ClothBox>();
  EXPECT_EQ(stack->objectName, Enums::ObjectName::Model3);
  EXPECT_EQ(stack->increaseV, glm::vec3(0.0f, 0.1f, 0.02f));
  EXPECT_TRUE(stack->isClothBox);

  Built office = Build(R"({"prefab": "BossOffice", "position": [0, 0],
      "fields": {"missions": [{}, {"clothType": "Pant", "wantedColors": ["Blue", "Red"]}]}})");
  ASSERT_NE(office.root, nullptr) << office.errors[0];
  // Box names count from zero, so BossBox1 belongs to the second mission, the one with explicit
  // settings.
  const auto* mission = Child(office.root, "BossBoxes/BossBox1")->GetComponent<BossClothBox>();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->clothType, Enums::ClothType::Pant);
  // The colours must arrive in the order written. Blue before Red is the ascending order the
  // reader insists on; the reverse is among the refused placements above.
  EXPECT_EQ(mission->wantedColors, (std::vector<Pools::RopeColorType>{Pools::RopeColorType::Blue,
                                                                      Pools::RopeColorType::Red}));
}

// Builds the same pad before and after a balance is added to the world. The order of the steps is
// the point of the test: the first build has to happen while no GameDataManager exists.
TEST(PrefabLibrary, APadWhosePriceTheBalanceDoesNotGiveIsRefusedOnceABalanceIsLoaded) {
  engine::World world;
  const std::string pad = R"({"prefab": "UnlockPad", "position": [0, 0],
      "fields": {"unlockType": "Rope", "objectName": "Roller2"}})";
  // The content check before the game boots has no balance to ask.
  EXPECT_NE(Build(pad).root, nullptr);

  BalanceValues balance;
  // Level 1 has a single value in each of its lists. Roller1 uses the first position, so Roller2
  // would need a second one and finds none.
  balance.levelRopeCostsEntriesHolder.ropeCostsEntries = {{1, {60}, {50}, {2}}};  // Roller1 only
  engine::GameObject::Create("Data")->AddComponent<GameDataManager>(balance);
  Built refused = Build(pad);
  EXPECT_EQ(refused.root, nullptr);
  // Exactly one error is expected, so the missing price must not set off further complaints about
  // the same pad. The check also guards the index below.
  ASSERT_EQ(refused.errors.size(), 1u);
  EXPECT_EQ(refused.errors[0],
            "level.json: objects[0].fields.objectName: the balance gives no price for a Rope pad "
            "\"Roller2\" on level 1");
  // The counterpart to the refusal: with the same balance and level, the roller that does have a
  // price is built, so the missing entry alone made the difference.
  EXPECT_NE(Build(R"({"prefab": "UnlockPad", "position": [0, 0],
      "fields": {"unlockType": "Rope", "objectName": "Roller1"}})")
                .root,
            nullptr);
}
