// The advertising manager on its own: the save and balance managers it reads (level
// counter, rating flag, pacing asset, skip wait), the manager over a scripted mediation
// wrapper, and the frame loop with fixed 1/60 s frames (the loop ticks the wrapper). The
// wrapper has reported its init once the constructor returns, unless asked not to.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/balance/GameDataManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/TundrelAdvertisementManager.h"

namespace testsupport {

// Counts what a request's actions did.
struct Outcome {
  int successes = 0;
  int failures = 0;
  game::GameAdvertisementManager::Action Success() {
    return [this] { ++successes; };
  }
  game::GameAdvertisementManager::Action Failure() {
    return [this] { ++failures; };
  }
};

struct AdFloorOptions {
  game::BalanceValues balance{};
  int levelCounter = 1;
  bool rateUsShown = false;  // the saved flag, from the first frame on
  bool initialized = true;   // run a frame so the wrapper's init report has arrived
};

class AdFloor {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit AdFloor(AdFloorOptions options = {}) {
    engine::Services::Current().Install(
        {.keyValueStore = store, .analytics = analytics, .adMediation = network});
    {
      engine::LifecycleBatch batch;
      auto* managers = engine::GameObject::Create("Managers");
      saves = managers->AddComponent<game::SaveManager>();
      saves->writeMode = game::SaveWriter::Mode::Synchronous;
      data = managers->AddComponent<game::GameDataManager>(options.balance);
      data->useRemoteConfigs = false;
      ads = engine::GameObject::Create("GameAdvertisementManager")
                ->AddComponent<game::TundrelAdvertisementManager>();
    }
    saves->state.levelCounter = options.levelCounter;
    saves->state.isRateUsShown = options.rateUsShown;
    if (options.initialized) RunFrames(1);
  }

  void RunFrames(int frames) { loop.RunFrames(frames, kFrame); }
  void RunFor(float seconds) { RunFrames(static_cast<int>(std::ceil(seconds / kFrame))); }
  static float Now() { return engine::Time::GameTime(); }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::shared_ptr<engine::RecordingAnalyticsSink> analytics =
      std::make_shared<engine::RecordingAnalyticsSink>();
  std::shared_ptr<engine::ScriptedAdMediation> network =
      std::make_shared<engine::ScriptedAdMediation>();
  game::SaveManager* saves = nullptr;
  game::GameDataManager* data = nullptr;
  game::TundrelAdvertisementManager* ads = nullptr;
};

}  // namespace testsupport
