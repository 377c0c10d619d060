#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/InMemoryRemoteConfig.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/boot/BootScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The services are in place before the managers wake: the first record goes to the store
// the run passed in, the remote values reach the balance, and the debug switch the world.
TEST(BootScene, ManagersWakeOnTheServicesPassedIn) {
  engine::World world;
  engine::FrameLoop loop{world};
  auto store = std::make_shared<engine::MemoryKeyValueStore>();
  BootSceneSetup setup;
  setup.services.keyValueStore = store;
  setup.services.remoteConfig = std::make_shared<engine::InMemoryRemoteConfig>(
      engine::InMemoryRemoteConfig{{"player_start_money", 250}});
  setup.balance.playerStartMoney = 100;
  setup.levelOrder = {{2, "Level2"}, {3, "Level3"}};
  setup.useWithScenes = false;
  setup.saveWriteMode = SaveWriter::Mode::Synchronous;
  setup.isDebugBuild = true;
  BootSceneObjects built;
  ASSERT_TRUE(BootScene::Open(world, std::move(setup), &built));

  EXPECT_EQ(world.Scenes().ActiveScene().Name(), BootScene::kName);
  EXPECT_TRUE(store->Contents().contains(SaveManager::kSaveKey));
  EXPECT_TRUE(world.Settings().isDebugBuild);
  ASSERT_NE(built.data, nullptr);
  EXPECT_EQ(built.data->PlayerStartMoney(), 100);
  loop.RunFrame(kFrame);  // the remote values are read when the managers first run
  EXPECT_EQ(built.data->PlayerStartMoney(), 250);

  EXPECT_EQ(SaveManager::Instance(), built.saves);
  EXPECT_EQ(GameDataManager::instance(), built.data);
  EXPECT_EQ(GameUpgradesManager::Instance(), built.upgrades);
  EXPECT_EQ(UIManager::Instance(), built.ui);
  EXPECT_EQ(LevelManager::Instance(), built.levels);
  EXPECT_EQ(GameManager::Instance(), built.gameManager);
  ASSERT_EQ(built.levelObjects.size(), 2u);
  EXPECT_EQ(built.levelObjects[1]->LevelID(), 3);
  ASSERT_NE(built.hud, nullptr);
  EXPECT_NE(engine::FindObjectOfType<engine::FloatingJoystick>(), nullptr);
}

// With level scenes the boot builds no Level objects, opens the first level's scene after
// its delay, and every manager and the HUD come along.
TEST(BootScene, OpensTheFirstLevelSceneAndItsManagersSurviveTheLoad) {
  engine::World world;
  engine::FrameLoop loop{world};
  world.Scenes().Register(2, "Level2", [](engine::Scene&) { engine::GameObject::Create("Floor"); });
  BootSceneSetup setup;
  setup.services.keyValueStore = std::make_shared<engine::MemoryKeyValueStore>();
  setup.levelOrder = {{2, "Level2"}};
  BootSceneObjects built;
  ASSERT_TRUE(BootScene::Open(world, std::move(setup), &built));
  EXPECT_TRUE(built.levelObjects.empty());

  loop.RunFrames(10, kFrame);
  EXPECT_EQ(world.Scenes().ActiveScene().Name(), "Level2");
  EXPECT_NE(engine::GameObject::Find("Floor"), nullptr);
  EXPECT_EQ(SaveManager::Instance(), built.saves);
  EXPECT_EQ(GameUpgradesManager::Instance(), built.upgrades);
  EXPECT_EQ(UIManager::Instance(), built.ui);
  EXPECT_EQ(LevelManager::Instance(), built.levels);
  EXPECT_EQ(GameManager::Instance(), built.gameManager);
  EXPECT_NE(engine::FindObjectOfType<engine::FloatingJoystick>(), nullptr);
  EXPECT_EQ(built.levels->CurrentLevelID(), 2);
}

// The boot's advertising manager starts the installed wrapper, and paces on the remote values:
// they are read into the settings asset it shares with the balance after it woke.
TEST(BootScene, TheAdvertisingManagerStartsTheWrapperAndPacesOnTheRemoteValues) {
  engine::World world;
  auto network = std::make_shared<engine::ScriptedAdMediation>();
  BootSceneSetup setup;
  setup.services.keyValueStore = std::make_shared<engine::MemoryKeyValueStore>();
  setup.services.adMediation = network;
  setup.services.remoteConfig =
      std::make_shared<engine::InMemoryRemoteConfig>(engine::InMemoryRemoteConfig{
          {"inter_ad_gap", 5}, {"rewarded_ad_gap", 5}, {"idle_inter_ad_gap", 12}});
  setup.levelOrder = {{2, "Level2"}};
  setup.useWithScenes = false;
  setup.saveWriteMode = SaveWriter::Mode::Synchronous;
  ASSERT_TRUE(BootScene::Open(world, std::move(setup)));
  auto* ads = dynamic_cast<TundrelAdvertisementManager*>(GameAdvertisementManager::Instance());
  ASSERT_NE(ads, nullptr);
  ASSERT_FALSE(network->commands.empty());
  EXPECT_EQ(network->commands.front(), "Init");

  engine::FrameLoop loop(world);
  float firstInterstitialAt = -1.0f;
  while (engine::Time::GameTime() < 20.0f && firstInterstitialAt < 0.0f) {
    loop.RunFrame(kFrame);
    if (network->showInterstitialCalls > 0) firstInterstitialAt = engine::Time::GameTime();
  }
  EXPECT_TRUE(ads->IsInitialized());
  EXPECT_NEAR(firstInterstitialAt, 12.0f, 2 * kFrame);
}

}  // namespace
}  // namespace game
