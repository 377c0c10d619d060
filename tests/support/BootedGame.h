// The game's boot scene (game::BootScene, as the app opens it) for the level-flow tests:
// an in-memory store written synchronously, three levels (2, 3, 4) as Level objects under
// the level manager, a small reward list, and one timeline of analytics reports and avatar
// locks, so their order shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/RecordingAttribution.h"
#include "engine/services/RecordingEventAnalytics.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/ScriptedInAppReview.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameEnd.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/boot/BootScene.h"
#include "game/core/EventBus.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/UIManager.h"

namespace testsupport {

// Analytics reports on the timeline.
class TimelineSink final : public engine::AnalyticsSink {
 public:
  explicit TimelineSink(std::vector<std::string>& timeline) : _timeline(timeline) {}
  void Record(const engine::AnalyticsEvent& event) override {
    if (event.name == "level_started")
      _timeline.push_back("LevelStarted " + std::to_string(event.level));
    else if (event.name == "level_completed")
      _timeline.push_back("LevelCompleted " + std::to_string(event.level));
    else
      _timeline.push_back("Event " + event.name + " " + std::to_string(event.level));
    if (event.parameters) _timeline.back() += " with parameters";
  }

 private:
  std::vector<std::string>& _timeline;
};

// Records stored once the current frame has ended (a record is stored at a frame's end).
inline std::uint64_t WriteCount() {
  engine::EndFrame(engine::World::Current());
  return game::SaveManager::Instance()->Writer()->CommittedCount();
}

constexpr float kFrame = 1.0f / 60.0f;

// What the level-flow tests pass into the boot scene, before the services are added.
inline game::BootSceneSetup TestBootSetup(bool startWithStartLevel = false,
                                          bool debugPanelOn = false) {
  game::BootSceneSetup setup;
  setup.balance.moneyRewardByLevel = {100, 250};
  setup.balance.debugPanelOn = debugPanelOn;
  // No job seeker walks into a test that does not ask for one (the built-in cooldown is 0).
  setup.balance.helperAIApproachCooldown = 1.0e6f;
  setup.useRemoteConfigs = false;
  setup.levelOrder = {{2, "Level2"}, {3, "Level3"}, {4, "Level4"}};
  setup.useWithScenes = false;
  setup.returnToStartWhenGameFinished = true;
  setup.startWithStartLevel = startWithStartLevel;
  setup.startLevelID = 3;
  setup.saveWriteMode = game::SaveWriter::Mode::Synchronous;
  setup.withHud = false;
  return setup;
}

// The shipped balance's unlock prices, for tests that open the shipped level files: a level
// with a pad the balance gives no price for does not load.
inline void UseShippedPrices(game::BalanceValues& balance) {
  const auto shipped = game::BalanceFile::Load(
      game::BalanceFile::PathIn(std::string(THREADLINE_SOURCE_DIR) + "/content"));
  if (!shipped.values) return;
  balance.levelModelUnlockCostEntriesHolder = shipped.values->levelModelUnlockCostEntriesHolder;
  balance.levelRopeCostsEntriesHolder = shipped.values->levelRopeCostsEntriesHolder;
  balance.levelSewingMachineCostsEntriesHolder =
      shipped.values->levelSewingMachineCostsEntriesHolder;
  balance.levelHRRoomCostsEntriesHolder = shipped.values->levelHRRoomCostsEntriesHolder;
  balance.levelStatsRoomCostsEntriesHolder = shipped.values->levelStatsRoomCostsEntriesHolder;
}

// The boot scene as the game has it, with its HUD and joystick and the shipped prices: for
// tests that play the shipped level files.
inline game::BootSceneSetup ShippedGameSetup() {
  game::BootSceneSetup setup = TestBootSetup();
  UseShippedPrices(setup.balance);
  setup.withHud = true;
  return setup;
}

// The same with the shipped upgrade sets too (the sewing speeds, capacities and prices a player
// meets); a set that does not load fails the test that asked for it.
inline game::BootSceneSetup ShippedGameWithUpgradesSetup() {
  game::BootSceneSetup setup = ShippedGameSetup();
  auto sets = game::UpgradeSetFile::LoadFolder(
      game::UpgradeSetFile::FolderIn(std::string(THREADLINE_SOURCE_DIR) + "/content"));
  EXPECT_TRUE(sets.sets) << sets.error;
  if (sets.sets) setup.upgradeSets = *sets.sets;
  return setup;
}

struct BootedGame {
  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
  std::shared_ptr<engine::RecordingEventAnalytics> eventAnalytics =
      std::make_shared<engine::RecordingEventAnalytics>();
  std::shared_ptr<engine::RecordingAttribution> attribution =
      std::make_shared<engine::RecordingAttribution>();
  std::shared_ptr<engine::ScriptedInAppReview> review =
      std::make_shared<engine::ScriptedInAppReview>();
  std::vector<std::string> timeline;

  game::BootSceneObjects built;
  game::SaveManager* saves = nullptr;
  game::GameDataManager* data = nullptr;
  game::UIManager* ui = nullptr;
  game::LevelManager* levels = nullptr;
  game::GameManager* gameManager = nullptr;
  engine::GameObject* hud = nullptr;
  std::vector<game::Level*> levelObjects;

  explicit BootedGame(bool startWithStartLevel = false, bool debugPanelOn = false)
      : BootedGame(TestBootSetup(startWithStartLevel, debugPanelOn)) {}

  // `setup.services` is filled here: the store, the timeline's analytics, the haptics, the
  // recording event analytics and attribution, the scripted review (answering at once).
  explicit BootedGame(game::BootSceneSetup setup) {
    setup.services.keyValueStore = store;
    setup.services.analytics = std::make_shared<TimelineSink>(timeline);
    setup.services.haptics = haptics;
    setup.services.eventAnalytics = eventAnalytics;
    setup.services.attribution = attribution;
    setup.services.review = review;
    game::EventManager::Get<game::AvatarCanMove>().AddListener(engine::Delegate<bool>::Callable(
        [this](bool value) { timeline.push_back(value ? "CanMove true" : "CanMove false"); },
        this));
    game::BootScene::Open(world, std::move(setup), &built);
    saves = built.saves;
    data = built.data;
    ui = built.ui;
    levels = built.levels;
    gameManager = built.gameManager;
    hud = built.hud;
    levelObjects = built.levelObjects;
  }

  // Analytics reports and avatar locks since the last look, in order.
  std::vector<std::string> Calls() { return std::exchange(timeline, {}); }
  int ActiveLevel() const {
    for (const game::Level* level : levelObjects)
      if (level->gameObject().ActiveSelf()) return level->LevelID();
    return -1;
  }
  void Run(int frames) { loop.RunFrames(frames, kFrame); }
};

}  // namespace testsupport
