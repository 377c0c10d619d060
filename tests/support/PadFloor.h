// A small floor for the wallet and the unlock pads: the boot's managers that they use (save,
// balance, pools with the money notes, the advertising manager over a test network, stages
// and tutorial), the HUD's joystick driven by a gamepad stick, a level of balance level 1
// and the avatar (its prefab) at the origin facing +z. Pads, piles and rollers are added by
// each test; time runs in fixed frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/services/RecordingAnalyticsSink.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/LevelUpgradesController.h"
#include "game/core/PoolManager.h"
#include "game/level/StageManager.h"
#include "game/level/TutorialManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/PlayerMoneyController.h"
#include "game/prefabs/MoneyNotePrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/UnlockPadPrefab.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "game/unlocks/UnlockPlace.h"

namespace testsupport {

class PadFloor {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kUnlockWait = 0.5f;
  static constexpr int kStartMoney = 100;

  // Prices on level 1: models 100, 200, 300; machines 100, 400; rollers 60; rooms 250 / 350.
  static game::BalanceValues Balance() {
    game::BalanceValues balance;
    balance.playerStartMoney = kStartMoney;
    balance.unlockWait = kUnlockWait;
    balance.levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries = {{1, {100, 200, 300}}};
    balance.levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries = {{1, {100, 400}}};
    balance.levelRopeCostsEntriesHolder.ropeCostsEntries = {{1, {60}, {50}, {2}}};
    balance.levelStatsRoomCostsEntriesHolder.roomCostsEntries = {{1, 250}};
    balance.levelHRRoomCostsEntriesHolder.roomCostsEntries = {{1, 350}};
    return balance;
  }

  explicit PadFloor(game::BalanceValues balance = Balance()) {
    engine::Services::Current().Install(
        {.keyValueStore = store, .analytics = analytics, .haptics = haptics, .adMediation = ads});
    input().SetScreenSize({1000, 1000});
    input().SetGamepadConnected(true);
    engine::LifecycleBatch batch;
    auto* managers = engine::GameObject::Create("Managers");
    saves = managers->AddComponent<game::SaveManager>();
    saves->writeMode = game::SaveWriter::Mode::Synchronous;
    saves->state.isTutorialPassed = true;
    data = managers->AddComponent<game::GameDataManager>(balance);
    data->useRemoteConfigs = false;
    auto* pools = managers->AddComponent<game::PoolManager>();
    game::MoneyNotePrefab::AddPool(pools->pools, 40);
    managers->AddComponent<game::TundrelAdvertisementManager>();
    stages = managers->AddComponent<game::StageManager>();
    tutorial = managers->AddComponent<game::TutorialManager>();
    engine::GameObject::Create("Joystick")->AddComponent<engine::FloatingJoystick>();
    level = engine::GameObject::Create("Level");
    level->AddComponent<game::LevelUpgradesController>()->level = 1;
  }

  // The avatar, once the test has set the saved state it starts from.
  void AddAvatar() {
    {
      engine::LifecycleBatch batch;
      game::LevelDefinition::PlayerStart start;
      start.moveSpeed = 5.0f;
      avatar = game::PlayerPrefab::Build(start, &level->transform());
    }
    wallet = avatar->GetComponent<game::PlayerMoneyController>();
    RunFor(0.1f);
  }

  // A pad of 2 x 2 centred at `at`; `opens` builds what it opens (none: an empty child).
  game::UnlockPlace* AddPad(game::Enums::UnlockType type, game::Enums::ObjectName name,
                            glm::vec2 at, bool rewarded = false, engine::Prefab opens = {}) {
    game::UnlockPadPrefab::Config config;
    config.place = {type, name, rewarded};
    config.opens = std::move(opens);
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = game::UnlockPadPrefab::Build(config, {"Pad", at}, &level->transform());
    }
    RunFor(kFrame);
    return root->GetComponent<game::UnlockPlace>();
  }

  engine::InputState& input() { return engine::InputState::Current(); }
  void RunFor(float seconds) {
    loop.RunFrames(static_cast<int>(std::ceil(seconds / kFrame)), kFrame);
  }
  // Holds the stick for `seconds`, calling `each` after every frame.
  void Walk(glm::vec2 stick, float seconds, const std::function<void()>& each = {}) {
    input().SetGamepadLeftStick(stick);
    for (int i = 0, n = static_cast<int>(std::ceil(seconds / kFrame)); i < n; ++i) {
      loop.RunFrame(kFrame);
      if (each) each();
    }
    input().SetGamepadLeftStick({0.0f, 0.0f});
  }
  // Stands still for `seconds`, calling `each` after every frame.
  void Stand(float seconds, const std::function<void()>& each = {}) {
    Walk({0.0f, 0.0f}, seconds, each);
  }
  // From the origin forward onto a pad centred 3 ahead (the avatar ends 2.5 ahead).
  void WalkOntoPadAhead() { Walk({0.0f, 1.0f}, 0.5f); }
  void WalkBackToOrigin() { Walk({0.0f, -1.0f}, 0.5f); }

  int Money() const { return saves->state.currentCurrencyAmount; }
  void SetMoney(int money) { saves->SaveMoney(money); }
  int Felt(engine::HapticKind kind) const {
    int n = 0;
    for (engine::HapticKind k : haptics->Played()) n += k == kind ? 1 : 0;
    return n;
  }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::shared_ptr<engine::RecordingAnalyticsSink> analytics =
      std::make_shared<engine::RecordingAnalyticsSink>();
  std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
  std::shared_ptr<engine::ScriptedAdMediation> ads =
      std::make_shared<engine::ScriptedAdMediation>();
  game::SaveManager* saves = nullptr;
  game::GameDataManager* data = nullptr;
  game::StageManager* stages = nullptr;
  game::TutorialManager* tutorial = nullptr;
  engine::GameObject* level = nullptr;
  engine::GameObject* avatar = nullptr;
  game::PlayerMoneyController* wallet = nullptr;
};

}  // namespace testsupport
