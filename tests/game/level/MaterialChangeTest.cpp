// A decoration takes the material of the level scene it stands in: entry b − 2 of the
// balance's materialsForLevel for build index b.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/content/JsonReader.h"
#include "game/level/MaterialChange.h"
#include "game/prefabs/DecorationPrefab.h"
#include "support/BootedGame.h"

using namespace game;

namespace {

// A decoration placed as a level file would, switched to its level's material.
engine::MeshRenderer* PlaceDecoration() {
  FieldErrors errors("test.json");
  const nlohmann::json fields = {{"color", "#336699"}, {"levelMaterial", true}};
  FieldReader reader(errors, fields, "fields");
  const DecorationPrefab::Config config = DecorationPrefab::Read(reader);
  reader.Finish();
  EXPECT_TRUE(errors.Ok()) << errors.First();
  engine::GameObject* placed = DecorationPrefab::Build(config, {"Rug", {0.0f, 0.0f}}, nullptr);
  return placed->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
}

}  // namespace

TEST(MaterialChange, TakesTheEntryOfItsLevelScenesBuildIndexLessTwo) {
  struct Case {
    int buildIndex;
    std::optional<std::string> material;  // none: the decoration keeps its own
  };
  const Case cases[] = {{2, "FloorLevel1"}, {4, "FloorLevel3"}, {5, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buildIndex);
    BootSceneSetup setup = testsupport::TestBootSetup();
    setup.balance.materialsForLevel = {"FloorLevel1", "FloorLevel2", "FloorLevel3"};
    testsupport::BootedGame game(std::move(setup));
    game.Run(2);
    engine::MeshRenderer* renderer = nullptr;
    game.world.Scenes().Register(c.buildIndex, "Level",
                                 [&](engine::Scene&) { renderer = PlaceDecoration(); });
    ASSERT_TRUE(game.world.Scenes().LoadSceneImmediate(c.buildIndex));
    game.Run(1);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name, c.material.value_or("Rug"));
    // The decoration's own colour stays under the level's material.
    EXPECT_EQ(renderer->sharedMaterial()->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  }
}

TEST(MaterialChange, WithoutTheBalanceHolderNothingChanges) {
  engine::World world;
  engine::FrameLoop loop{world};
  engine::MeshRenderer* renderer = PlaceDecoration();
  loop.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(renderer->sharedMaterial()->name, "Rug");
}
