// Two booted games in one process, as a test, a benchmark or a simulator may hold them: each
// world keeps its own managers, HUD, debug options and store, plays through its own frame loop
// and saves only into its own store; one world going leaves the other playing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentWorld.h"
#include "engine/scene/ObjectRef.h"
#include "engine/services/Services.h"
#include "engine/time/FrameLoop.h"
#include "game/debug/DebugOptions.h"
#include "game/flow/GameManager.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/UIController.h"
#include "support/BootedGame.h"
#include "support/StoredSave.h"

namespace {

using testsupport::BootedGame;
using testsupport::kFrame;

// A booted game with its HUD and the frame loop that plays it.
struct Game {
  Game() : loop(scene.world) {
    saves = scene.saves;
    hud = scene.hud->GetComponentInChildren<game::UIController>(true);
  }
  static game::BootSceneSetup Setup() {
    game::BootSceneSetup setup = testsupport::TestBootSetup();
    setup.withHud = true;
    return setup;
  }
  // Asks for the next level as the exit gate does, in this game's world.
  void ChangeLevel() {
    engine::CurrentWorld scope(scene.world);
    game::GameManager::ChangeNextScene();
  }
  game::SaveManager* Instance() {
    engine::CurrentWorld scope(scene.world);
    return game::SaveManager::Instance();
  }

  BootedGame scene{Setup()};
  engine::FrameLoop loop;
  engine::ObjectRef<game::SaveManager> saves;
  engine::ObjectRef<game::UIController> hud;
};

// Frames of both games in turn.
void RunBoth(Game& a, Game& b, int frames) {
  for (int i = 0; i < frames; ++i) {
    a.loop.RunFrame(kFrame);
    b.loop.RunFrame(kFrame);
  }
}

TEST(TwoWorlds, EachGamePlaysAndSavesIntoItsOwnStoreOnly) {
  Game a;
  Game b;
  RunBoth(a, b, 10);  // both boots are through: a level open in each
  ASSERT_TRUE(a.saves) << "the first world's save manager stays";
  ASSERT_TRUE(b.saves) << "the second world's save manager does not take the first's for its own";
  EXPECT_EQ(a.Instance(), a.saves.Get());
  EXPECT_EQ(b.Instance(), b.saves.Get());
  a.scene.Calls();
  b.scene.Calls();

  // One level change in a, two in b (rewards 100, then 250), their frames interleaved.
  a.ChangeLevel();
  b.ChangeLevel();
  RunBoth(a, b, 160);
  b.ChangeLevel();
  RunBoth(a, b, 160);

  EXPECT_EQ(a.saves->state.currentCurrencyAmount, 100);
  EXPECT_EQ(a.saves->state.levelCounter, 1);
  EXPECT_EQ(a.scene.ActiveLevel(), 3);
  EXPECT_EQ(b.saves->state.currentCurrencyAmount, 350);
  EXPECT_EQ(b.saves->state.levelCounter, 2);
  EXPECT_EQ(b.scene.ActiveLevel(), 4);
  // Each store holds its own game's record.
  const game::SaveState storedA = testsupport::StoredSave(*a.scene.store);
  const game::SaveState storedB = testsupport::StoredSave(*b.scene.store);
  EXPECT_EQ(storedA.currentCurrencyAmount, 100);
  EXPECT_EQ(storedA.levelCounter, 1);
  EXPECT_EQ(storedB.currentCurrencyAmount, 350);
  EXPECT_EQ(storedB.levelCounter, 2);
  // Each world's services and HUD heard only their own game.
  std::vector<std::string> completedA, completedB;
  for (const std::string& call : a.scene.Calls())
    if (call.starts_with("LevelCompleted")) completedA.push_back(call);
  for (const std::string& call : b.scene.Calls())
    if (call.starts_with("LevelCompleted")) completedB.push_back(call);
  EXPECT_EQ(completedA, std::vector<std::string>{"LevelCompleted 0"});
  EXPECT_EQ(completedB, (std::vector<std::string>{"LevelCompleted 0", "LevelCompleted 1"}));
  ASSERT_TRUE(a.hud && b.hud);
  EXPECT_EQ(a.hud->TargetMoney(), 100);
  EXPECT_EQ(b.hud->TargetMoney(), 350);
}

// Either world may go first; the one left keeps its managers and goes on saving.
TEST(TwoWorlds, DestroyingOneWorldLeavesTheOtherPlaying) {
  for (const bool firstGoes : {true, false}) {
    SCOPED_TRACE(firstGoes ? "the first world goes" : "the second world goes");
    auto first = std::make_unique<Game>();
    auto second = std::make_unique<Game>();
    RunBoth(*first, *second, 10);
    std::unique_ptr<Game>& gone = firstGoes ? first : second;
    std::unique_ptr<Game>& kept = firstGoes ? second : first;
    const auto keptStore = kept->scene.store;
    gone.reset();

    ASSERT_EQ(engine::World::TryCurrent(), &kept->scene.world);
    ASSERT_TRUE(kept->saves);
    EXPECT_EQ(kept->Instance(), kept->saves.Get());
    kept->ChangeLevel();
    kept->loop.RunFrames(160, kFrame);
    EXPECT_EQ(kept->scene.ActiveLevel(), 3);
    EXPECT_EQ(testsupport::StoredSave(*keptStore).levelCounter, 1);
    EXPECT_EQ(testsupport::StoredSave(*keptStore).currentCurrencyAmount, 100);
  }
}

// A debug run's options are per world: each world's panel lists its own container, whose
// buttons act on that world's game.
TEST(TwoWorlds, EachWorldsDebugPanelHoldsItsOwnOptions) {
  Game a;
  Game b;
  game::DebugOptions* options[2] = {};
  Game* games[2] = {&a, &b};
  for (int i = 0; i < 2; ++i) {
    engine::CurrentWorld scope(games[i]->scene.world);
    game::DebugOptions::OnStartup();
    options[i] = game::DebugOptions::Current();
    ASSERT_NE(options[i], nullptr);
    EXPECT_EQ(engine::Services::Current().Debug().Containers().size(), 1u);
  }
  EXPECT_NE(options[0], options[1]);
  RunBoth(a, b, 10);
  {
    engine::CurrentWorld scope(b.scene.world);
    options[1]->AddMoney();
  }
  RunBoth(a, b, 1);
  EXPECT_EQ(a.saves->state.currentCurrencyAmount, 0);
  EXPECT_EQ(b.saves->state.currentCurrencyAmount, game::DebugOptions::kAddMoneyAmount);
}

}  // namespace
