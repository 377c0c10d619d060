#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/boot/LevelCatalog.h"
#include "game/boot/LevelLoader.h"
#include "game/content/JsonReader.h"
#include "game/flow/OpenNextLevelGate.h"
#include "game/level/FollowCameraFraming.h"
#include "game/level/OpenArea.h"
#include "game/level/StageManager.h"
#include "game/level/TutorialManager.h"
#include "game/level/TutorialStep.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/production/SewingMachineManager.h"
#include "game/unlocks/UnlockPlace.h"
#include "game/workers/PlayerUpgradesWorker.h"
#include "game/workers/WorkerSpawner.h"
#include "support/TestFolder.h"

using namespace game;

namespace {

const std::filesystem::path kContent = std::filesystem::path(THREADLINE_SOURCE_DIR) / "content";

LevelDefinition Parse(const std::string& text) {
  std::vector<std::string> errors;
  std::string error;
  auto json = ParseJsonText(text, "level.json", error);
  EXPECT_TRUE(json) << error;
  auto level = ParseLevel(*json, "level.json", errors);
  EXPECT_TRUE(level) << (errors.empty() ? "" : errors[0]);
  return level ? *level : LevelDefinition{};
}

}  // namespace

// Every level shipped builds a playable floor: one avatar with its camera, one exit gate in its
// last area,
// and only the tags the floor's triggers are told apart by.
TEST(LevelLoader, EveryShippedLevelBuildsAPlayableFloor) {
  std::vector<std::string> errors;
  auto catalog = LevelCatalog::Load(kContent, errors);
  ASSERT_TRUE(catalog) << errors[0];
  ASSERT_GE(catalog->levels.size(), 3u);
  const std::set<std::string> tags = {
      "Untagged", "Roller",   "Sewing",    "RopeBoundary",      "ClothBox", "ModelBox",
      "BossBox",  "MoneyBox", "UnlockBox", "UnlockBoxRewarded", "Player",   "MainCamera"};
  float previousArea = 0.0f;
  for (const auto& entry : catalog->levels) {
    SCOPED_TRACE(entry.file);
    engine::World world;
    engine::FrameLoop loop{world};
    engine::GameObject* root = LevelLoader::Build(entry.definition);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<LevelUpgradesController>()->level, entry.definition.upgradesLevel);
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine::FindObjectsOfType<Player>().size(), 1u);
    // The exit gate stands in the last area: a level ends once it is built up.
    EXPECT_EQ(engine::FindObjectsOfType<OpenNextLevelGate>(true).size(), 1u);
    EXPECT_TRUE(engine::FindObjectsOfType<OpenNextLevelGate>().empty());
    ASSERT_NE(StageManager::Instance(), nullptr);
    EXPECT_GE(StageManager::Instance()->areaOpen.size(), 2u);
    // The machines' registry, where rollers restoring a saved rope link find their machine.
    EXPECT_EQ(engine::FindObjectsOfType<SewingMachineManager>().size(), 1u);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    ASSERT_NE(engine::FindObjectOfType<FollowCameraFraming>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<FollowCameraFraming>()->follow.Get(),
              &Player::Instance()->transform());
    world.ForEachObject([&](engine::GameObject& go) {
      EXPECT_TRUE(tags.count(go.Tag())) << go.Name() << " is tagged " << go.Tag();
      // A tagged floor object carries its own trigger.
      if (go.Tag() != "Untagged" && go.Tag() != "Player" && go.Tag() != "MainCamera") {
        const auto colliders = go.GetComponents<engine::Collider>();
        EXPECT_TRUE(std::any_of(colliders.begin(), colliders.end(), [](auto* c) {
          return c->isTrigger;
        })) << go.Name();
      }
    });
    // The HR room: one pad sells it, its station lists the workers' upgrades, and the spawner
    // holds a worker for every hire, opened by a stage (the hiring area).
    const auto pads = engine::FindObjectsOfType<UnlockPlace>(true);
    EXPECT_EQ(std::count_if(pads.begin(), pads.end(),
                            [](const UnlockPlace* pad) {
                              return pad->unlockType == Enums::UnlockType::WorkerUpgrade;
                            }),
              1);
    const auto spawners = engine::FindObjectsOfType<WorkerSpawner>(true);
    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_GE(spawners[0]->workers.size(), 5u);
    EXPECT_TRUE(std::any_of(
        StageManager::Instance()->areaOpen.begin(), StageManager::Instance()->areaOpen.end(),
        [&](const auto& area) { return area->workerSpawner.Get() == spawners[0]; }));
    EXPECT_EQ(engine::FindObjectOfType<PlayerUpgradesWorker>(true)->workerSpawner.Get(),
              spawners[0]);
    // The avatar is the only thing that moves by physics.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Rigidbody>(true).size(), 1u);
    const float area = entry.definition.FloorArea();
    EXPECT_GT(area, previousArea);  // levels grow as they go on
    previousArea = area;
  }
}

// An L: the wing is drawn and walked on as the first rectangle is, and the corner the L leaves
// out is no floor at all (no navmesh there, however the walls stand).
TEST(LevelLoader, AFloorOfPartsIsDrawnAndWalkedOnWhole) {
  LevelDefinition level = Parse(R"({"name": "L", "floor": {"size": [10, 20], "center": [0, 0],
      "parts": [{"size": [12, 8], "center": [11, -6]}]}, "player": {"position": [0, -6]}})");
  engine::World world;
  engine::FrameLoop loop{world};
  engine::GameObject* root = LevelLoader::Build(level);
  ASSERT_NE(root, nullptr);
  loop.RunFrame(1.0f / 60.0f);
  EXPECT_NE(root->transform().Find("Floor"), nullptr);
  EXPECT_NE(root->transform().Find("Floor1"), nullptr);
  const engine::NavMesh* mesh = world.GetSystem<engine::NavigationSystem>().Mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->IsReachable({0, 0, 8}, {15, 0, -8}));  // top of the upright to the wing's end
  EXPECT_FALSE(mesh->SamplePosition({11, 0, 6}, 0.5f));    // the corner left out
}

TEST(LevelLoader, ABadPlacementBuildsNothing) {
  LevelDefinition level =
      Parse(R"({"name": "Bad", "floor": {"size": [10, 10]}, "player": {"position": [0, 0]},
      "objects": [{"prefab": "ExitGate", "position": [0, 4]},
                  {"prefab": "Roller", "position": [2, 0], "fields": {"objectName": "Roller1"}}]})");
  engine::World world;
  engine::LogCapture log;
  std::vector<std::string> errors;
  EXPECT_FALSE(LevelLoader::Check(level, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "level.json: objects[1].fields.ropeColorType: missing");
  EXPECT_EQ(LevelLoader::Build(level), nullptr);
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_TRUE(log.Contains("level.json: objects[1].fields.ropeColorType: missing"));
}

// A pad's price comes from the balance loaded when the level opens; a pad the balance has no
// price for stops the level with the file, the field and why. A saved unlock of a pad the
// level does not have is reported and opens nothing.
TEST(LevelLoader, PadsAreCheckedAgainstTheBalanceAndTheSavedUnlocks) {
  const std::string text =
      R"({"name": "Pads", "floor": {"size": [10, 10]}, "player": {"position": [0, 0]},
      "objects": [{"prefab": "ExitGate", "position": [0, 4]},
                  {"prefab": "UnlockPad", "position": [2, 0],
                   "fields": {"unlockType": "Model", "objectName": "Model2"}}]})";
  const LevelDefinition level = Parse(text);
  // The managers a level opens under, with a balance that prices `models` model pads.
  const auto managers = [](std::vector<int> models) {
    auto* go = engine::GameObject::Create("Managers");
    SaveManager* saves = go->AddComponent<SaveManager>();
    BalanceValues balance;
    balance.levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries = {{1, std::move(models)}};
    go->AddComponent<GameDataManager>(balance);
    return saves;
  };
  {
    engine::World world;
    engine::LogCapture log;
    managers({100});  // Model1 only
    EXPECT_EQ(LevelLoader::Build(level), nullptr);
    EXPECT_TRUE(
        log.Contains("level.json: objects[1].fields.objectName: the balance gives no "
                     "price for a Model pad \"Model2\" on level 1"));
  }
  engine::World world;
  engine::LogCapture log;
  SaveManager* saves = managers({100, 200});
  saves->state.inLevelSaves.unlockTypeUnlockStatueEntry = {
      {Enums::UnlockType::Model, Enums::ObjectName::Model2, 1, 0},
      {Enums::UnlockType::Model, Enums::ObjectName::Model7, 1, 0}};
  EXPECT_NE(LevelLoader::Build(level), nullptr);
  EXPECT_TRUE(log.Contains("saved unlock Model/Model7 names no pad of this level; ignored"));
  EXPECT_FALSE(log.ContainsFragment("Model/Model2"));
}

TEST(LevelLoader, TheCatalogStopsTheBootOnABadPrefabField) {
  test::TestFolder folder;
  folder.Write("levels/levels.json",
               R"({"levels": [{"LevelID": 2, "LevelName": "One", "file": "one.json"}]})");
  folder.Write("levels/one.json",
               R"({"name": "One", "floor": {"size": [10, 10]}, "player": {"position": [0, 0]},
      "objects": [{"prefab": "Model", "position": [0, 0], "fields": {"objectName": "Model1", "clothType": "Tuxedo"}},
                  {"prefab": "Entrance", "position": [5, 0]}, {"prefab": "ExitGate", "position": [0, 4]},
                  {"prefab": "Decoration", "name": "Fence", "position": [0, 3]}],
      "areaOpen": [{"itemsToOpen": ["ExitGate"]}], "areaClose": ["Fence"]})");
  std::vector<std::string> errors;
  EXPECT_FALSE(LevelCatalog::Load(folder.Path(), errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(
      errors[0].find("one.json: objects[0].fields.clothType: \"Tuxedo\" is not a ClothType name"),
      std::string::npos)
      << errors[0];
}

// A level that reads well but could never be played through stops the boot: no way in for
// the customers, no way out of the level, no stages to open it by.
TEST(LevelLoader, TheCatalogRefusesALevelThatCannotBePlayedThrough) {
  const std::string entrance = R"({"prefab": "Entrance", "position": [5, 0]})";
  const std::string gate = R"({"prefab": "ExitGate", "position": [0, 4]})";
  const std::string fence = R"({"prefab": "Decoration", "name": "Fence", "position": [0, 3]})";
  const std::string stages = R"("areaOpen": [{"itemsToOpen": ["Fence"]}], "areaClose": ["Fence"])";
  struct Case {
    std::string objects;
    std::string stages;
    std::vector<std::string> errors;  // after "<folder>/levels/one.json: "
  };
  const Case cases[] = {
      {gate + ", " + fence,
       stages,
       {"objects: no Entrance: customers would have no way into the shop"}},
      {entrance + ", " + fence, stages, {"objects: no ExitGate: the level could never end"}},
      {entrance + ", " + gate,
       R"("areaOpen": [], "areaClose": [])",
       {"areaOpen: no stages: a level opens in stages, the exit gate in the last one"}},
      {fence,
       stages,
       {"objects: no Entrance: customers would have no way into the shop",
        "objects: no ExitGate: the level could never end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    test::TestFolder folder;
    folder.Write("levels/levels.json",
                 R"({"levels": [{"LevelID": 2, "LevelName": "One", "file": "one.json"}]})");
    folder.Write("levels/one.json",
                 R"({"name": "One", "floor": {"size": [10, 10]}, "player": {"position": [0, 0]},
                     "objects": [)" +
                     c.objects + "], " + c.stages + "}");
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelCatalog::Load(folder.Path(), errors));
    const std::string prefix = (folder.Path() / "levels" / "one.json").string() + ": ";
    std::vector<std::string> expected;
    for (const auto& e : c.errors) expected.push_back(prefix + e);
    EXPECT_EQ(errors, expected);
  }
}

// The balance is checked against every pad of every level at boot: a list one entry short
// would otherwise leave that level unbuilt when the player reaches it.
TEST(LevelLoader, TheCatalogFindsEveryPadTheBalanceDoesNotPrice) {
  std::vector<std::string> errors;
  auto catalog = LevelCatalog::Load(kContent, errors);
  ASSERT_TRUE(catalog) << errors[0];
  auto balance = BalanceFile::Load(BalanceFile::PathIn(kContent));
  ASSERT_TRUE(balance.values) << balance.error;
  EXPECT_TRUE(catalog->PricesEveryPad(*balance.values, "balance.json", errors));
  EXPECT_TRUE(errors.empty()) << errors[0];

  auto& machines = balance.values->levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries;
  machines[0].sewingMachineCosts.resize(2);  // level 1 has a pad for SewingMachine3
  EXPECT_FALSE(catalog->PricesEveryPad(*balance.values, "balance.json", errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0],
            "balance.json: field levelSewingMachineCostsEntriesHolder: no price on "
            "level 1 for the SewingMachine pad \"SewingMachine3\" (" +
                (kContent / "levels" / "level-1.json").string() + ": objects[6])");
}

TEST(LevelLoader, TheCatalogNamesEveryBadEntry) {
  struct Case {
    std::string levels;
    std::vector<std::string> errors;  // after "<folder>/levels/levels.json: "
  };
  const Case cases[] = {
      {R"({"levels": [{"LevelID": 1, "LevelName": "One", "file": "../one.json"},
                      {"LevelID": 1, "LevelName": "Two", "file": "one.json"}]})",
       {"levels[0].LevelID: level identities are scene build indices and start at 2",
        "levels[0].file: expected a file name inside content/levels/",
        "levels[1].LevelID: level identities are scene build indices and start at 2",
        "levels[1].LevelID: used twice"}},
      {R"({"levels": [{"LevelID": 2, "LevelName": "One", "file": "one.json", "music": "x"}],
           "returnToStart": false})",
       {"levels[0].music: unknown field", "returnToStart: unknown field"}},
      {R"({"levels": [{"LevelID": 2.5, "file": "one.json"}], "useWithScenes": 1})",
       {"useWithScenes: expected true or false, got the number 1",
        "levels[0].LevelID: expected a whole number, got the number 2.5",
        "levels[0].LevelName: missing"}},
      {R"({"levels": []})", {"levels: needs at least one level"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    test::TestFolder folder;
    folder.Write("levels/levels.json", c.levels);
    folder.Write("levels/one.json",
                 R"({"name": "One", "floor": {"size": [10, 10]}, "player": {"position": [0, 0]}})");
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelCatalog::Load(folder.Path(), errors));
    const std::string prefix = (folder.Path() / "levels" / "levels.json").string() + ": ";
    std::vector<std::string> expected;
    for (const auto& e : c.errors) expected.push_back(prefix + e);
    EXPECT_EQ(errors, expected);
  }
}

// An area's objects wait switched off; a blocker of several pieces is one object; tutorial
// steps find what pads open and the parts inside, and a part that is not there leaves the
// step on the object itself. A level without steps has no tutorial holding the rope back.
TEST(LevelLoader, StagesAndStepsFindTheirObjects) {
  const std::string floor =
      R"("name": "x", "floor": {"size": [12, 12]}, "player": {"position": [0, -4]},
      "objects": [
        {"prefab": "UnlockPad", "name": "MachinePad", "position": [-3, 0],
         "fields": {"unlockType": "SewingMachine", "objectName": "SewingMachine1",
                    "opens": {"prefab": "SewingMachine", "position": [-3, 2.5]}}},
        {"prefab": "Decoration", "name": "Shelf", "position": [3, 3]},
        {"prefab": "Decoration", "name": "Fence", "position": [2, 0], "fields": {"solid": true}},
        {"prefab": "Decoration", "name": "Fence", "position": [4, 0], "fields": {"solid": true}}],
      "areaOpen": [{"itemsToOpen": ["Shelf"]}], "areaClose": ["Fence"])";
  {
    engine::World world;
    engine::FrameLoop loop{world};
    ASSERT_NE(LevelLoader::Build(Parse("{" + floor + R"(, "tutorial": [
        {"target": "MachinePad", "hint": "Buy"}, {"target": "SewingMachine1/ClothBox"},
        {"target": "SewingMachine1/Lid"}]})")),
              nullptr);
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine::GameObject::Find("Shelf"), nullptr);
    StageManager* stages = StageManager::Instance();
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->areaClose.size(), 1u);
    EXPECT_EQ(stages->areaClose[0]->Name(), "Fence");
    EXPECT_EQ(stages->areaClose[0]->transform().ChildCount(), 2);
    auto* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->tutorialList.size(), 3u);
    const char* targets[] = {"MachinePad", "ClothBox", "SewingMachine1"};
    for (std::size_t i = 0; i < 3; ++i) {
      const auto* step = tutorial->tutorialList[i]->GetComponent<TutorialStep>();
      ASSERT_NE(step->target.Get(), nullptr);
      EXPECT_EQ(step->target->gameObject().Name(), targets[i]);
    }
    stages->NextStage();
    EXPECT_NE(engine::GameObject::Find("Shelf"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Fence"), nullptr);
  }
  {
    engine::World world;
    engine::FrameLoop loop{world};
    ASSERT_NE(LevelLoader::Build(Parse("{" + floor + "}")), nullptr);
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
  }
}
