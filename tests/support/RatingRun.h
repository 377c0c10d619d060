// One run of the game as far as the rating prompt cares: a world with the save manager (on a
// store that outlives the run, written at once), the balance's ShowRateUsAfterLevel, the
// rating and review managers, a scripted review service and the analytics reports.
#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/services/ScriptedInAppReview.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameDataManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/GameAndroidReviewManager.h"
#include "game/services/RateUsManager.h"

namespace testsupport {

struct RatingRun {
  RatingRun(std::shared_ptr<engine::KeyValueStore> store, int showRateUsAfterLevel,
            std::shared_ptr<engine::ScriptedInAppReview> scripted =
                std::make_shared<engine::ScriptedInAppReview>())
      : review(std::move(scripted)) {
    engine::Services::Of(world).Install(
        {.keyValueStore = std::move(store), .analytics = analytics, .review = review});
    engine::LifecycleBatch batch;
    saves = engine::GameObject::Create("SaveManager")->AddComponent<game::SaveManager>();
    saves->writeMode = game::SaveWriter::Mode::Synchronous;
    game::BalanceValues balance;
    balance.showRateUsAfterLevel = showRateUsAfterLevel;
    auto* data =
        engine::GameObject::Create("GameDataManager")->AddComponent<game::GameDataManager>(balance);
    data->useRemoteConfigs = false;
    rateUs = engine::GameObject::Create("RateUsManager")->AddComponent<game::RateUsManager>();
    reviewManager = engine::GameObject::Create("GameAndroidReviewManager")
                        ->AddComponent<game::GameAndroidReviewManager>();
  }

  void Run(int frames) { loop.RunFrames(frames, 1.0f / 60.0f); }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::RecordingAnalyticsSink> analytics =
      std::make_shared<engine::RecordingAnalyticsSink>();
  std::shared_ptr<engine::ScriptedInAppReview> review;
  game::SaveManager* saves = nullptr;
  game::RateUsManager* rateUs = nullptr;
  game::GameAndroidReviewManager* reviewManager = nullptr;
};

}  // namespace testsupport
