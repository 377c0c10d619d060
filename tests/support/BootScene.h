// The boot scene of the level-flow tests: the managers that survive loads (save, balance,
// pools, the level-change panels, levels, game) over an in-memory store, three levels
// (2, 3, 4) under the level manager, and one timeline of analytics reports and hook calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/balance/BalanceValues.h"
#include "game/balance/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelFlowHooks.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/AnalyticsSink.h"
#include "game/services/Tundrel.h"
#include "game/ui/LevelFlowUi.h"

namespace testsupport {

// Analytics reports and hook calls on one timeline, so their order shows.
class TimelineSink final : public game::AnalyticsSink {
 public:
  explicit TimelineSink(std::vector<std::string>& timeline) : _timeline(timeline) {}
  void Record(const game::AnalyticsEvent& event) override {
    switch (event.kind) {
      case game::AnalyticsEvent::Kind::LevelStarted:
        _timeline.push_back("LevelStarted " + std::to_string(event.level));
        break;
      case game::AnalyticsEvent::Kind::LevelCompleted:
        _timeline.push_back("LevelCompleted " + std::to_string(event.level));
        break;
      case game::AnalyticsEvent::Kind::Event:
        _timeline.push_back("Event " + event.name + " " + std::to_string(event.level));
        break;
    }
    if (event.parameters) _timeline.back() += " with parameters";
  }

 private:
  std::vector<std::string>& _timeline;
};

inline std::uint64_t WriteCount() {
  return game::SaveManager::Instance()->Writer()->CommittedCount();
}

constexpr float kFrame = 1.0f / 60.0f;

// The boot scene's managers (all surviving loads) and three levels under the level
// manager. Everything is configured before its Awake, as in a loaded scene.
struct BootScene {
  engine::World world;
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  game::SaveManager* saves = nullptr;
  game::GameDataManager* data = nullptr;
  game::LevelFlowUi* ui = nullptr;
  game::LevelManager* levels = nullptr;
  game::GameManager* gameManager = nullptr;
  std::vector<game::Level*> levelObjects;

  std::vector<std::string> timeline;
  game::ScopedAnalyticsSink sink{std::make_shared<TimelineSink>(timeline)};

  explicit BootScene(bool startWithStartLevel = false, bool debugPanelOn = false) {
    game::SaveManager::UseStore(store, game::SaveWriter::Mode::Synchronous);
    engine::LifecycleBatch batch;
    engine::GameObject* root = engine::GameObject::Create("Managers");
    engine::DontDestroyOnLoad(root);
    saves = root->AddComponent<game::SaveManager>();
    game::BalanceValues balance;
    balance.moneyRewardByLevel = {100, 250};
    balance.debugPanelOn = debugPanelOn;
    data = root->AddComponent<game::GameDataManager>(std::move(balance));
    data->useRemoteConfigs = false;
    root->AddComponent<game::PoolManager>();
    ui = root->AddComponent<game::LevelFlowUi>();
    engine::GameObject* levelRoot = engine::GameObject::Create("Levels", &root->transform());
    levels = levelRoot->AddComponent<game::LevelManager>();
    levels->levelOrder = {{2, "Level2"}, {3, "Level3"}, {4, "Level4"}};
    levels->returnToStartWhenGameFinished = true;
    levels->SetStartWithStartLevel(startWithStartLevel, 3);
    for (int id : {2, 3, 4}) {
      auto* go = engine::GameObject::Create("Level" + std::to_string(id), &levelRoot->transform());
      levelObjects.push_back(go->AddComponent<game::Level>());
      levelObjects.back()->SetLevelID(id);
    }
    gameManager = root->AddComponent<game::GameManager>();

    game::LevelFlowHooks& hooks = game::LevelFlowHooks::Current();
    hooks.canMove = [this](bool value) {
      timeline.push_back(value ? "CanMove true" : "CanMove false");
    };
    hooks.sendMilestoneLevelEvent = [this](int level) {
      timeline.push_back("Milestone " + std::to_string(level));
    };
    hooks.initDebugOptions = [this] { timeline.push_back("DebugOptions"); };
  }

  ~BootScene() { game::SaveManager::UseStore(nullptr); }

  // Hook calls and analytics reports since the last look, in order.
  std::vector<std::string> Calls() { return std::exchange(timeline, {}); }
  int ActiveLevel() const {
    for (const game::Level* level : levelObjects)
      if (level->gameObject().ActiveSelf()) return level->LevelID();
    return -1;
  }
  void Run(int frames) { world.RunFrames(frames, kFrame); }
};

}  // namespace testsupport
