/*
 * Boots the game and carries it from one level to the next. Awake keeps a single instance across
 * scene loads, and Start runs Boot, which opens the level after a short delay. ChangeNextScene
 * pays the reward, empties the pools, resets the saved level and covers the screen;
 * FadeInCompleted then swaps the level, while a separate routine uncovers the screen and reports
 * the start. The saved levelCounter links these steps, so their order matters.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/balance/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PoolManager.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveState.h"
#include "game/services/DebugOptions.h"
#include "game/services/Tundrel.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "game/ui/LevelFlowUi.h"

namespace game {

namespace {
constexpr float kBootDelay = 0.1f;             // game time
constexpr float kFadeDuration = 1.0f;          // game time, like every fade tween
constexpr float kFadeOutDelayRealtime = 1.5f;  // real time: the same at any game speed
}  // namespace

void GameManager::Awake() {
  if (_instance && _instance.Get() != this) {
    // The first instance keeps the slot; a later one returns before it can register itself or
    // persist across loads.
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void GameManager::Start() {
  if (_instance.Get() != this) return;  // a copy on its way out
  StartRoutine(Boot());
}

void GameManager::OnDestroy() {
  // A discarded copy ends up here too, so only the holder clears the slot; otherwise the copy
  // would unregister the live manager.
  if (_instance.Get() == this) _instance.Reset();
}

engine::Routine GameManager::Boot() {
  engine::ApplicationSettings& settings = engine::World::Current().Settings();
  settings.vSyncCount = 0;
  settings.targetFrameRate = 60;
  // Started, not awaited: both routines wait kBootDelay side by side, so the debug options come
  // about 0.1 s after boot, not 0.2 s.
  StartRoutine(StartLevelAfterDelay());
  co_await engine::WaitForSeconds(kBootDelay);
  const GameDataManager* data = GameDataManager::instance();
  if (data && data->DebugPanelOn()) DebugOptions::OnStartup();
}

engine::Routine GameManager::StartLevelAfterDelay() {
  co_await engine::WaitForSeconds(kBootDelay);
  StartLevel();
}

void GameManager::StartLevel() {
  if (LevelManager* levels = LevelManager::Instance())
    levels->CheckLevelChangesAndChangeLevel(true);
  else
    engine::Log::Error("No LevelManager: no level is opened");
  if (LevelFlowUi* ui = LevelFlowUi::Instance())
    ui->ShowPanel(LevelFlowUi::PanelType::Game, false, false);
  StartEvent(false);
}

void GameManager::StartEvent(bool isLevelTransition) {
  const SaveState& state = SaveManager::Instance()->state;
  // At boot the start is reported only while isFirstPlay is set; a level change passes true and
  // always reports.
  if (!isLevelTransition && !state.isFirstPlay) return;
  TundrelAdvertisementManager::SendMilestoneLevelEvent(state.levelCounter);
  Tundrel::LevelStarted(state.levelCounter);  // no parameters
}

void GameManager::ChangeNextScene() {
  GameManager* self = Instance();
  if (!self) {
    engine::Log::Error("No GameManager: the level change cannot run");
    return;
  }
  SaveManager* saves = SaveManager::Instance();
  SaveState& state = saves->state;
  // Copied by value, so the reward and both completion reports name the level just played whatever
  // later happens to the save.
  const int levelCounter = state.levelCounter;

  // The reward of the level just played, by the counter before it rises; it reaches the
  // screen and the store with the level change.
  const GameDataManager* data = GameDataManager::instance();
  const std::size_t rewardCount = data ? data->MoneyRewardByLevel().size() : 0;
  // With 5 entries, counters 0 to 4 pay; 5 or -1 only logs. A missing data manager counts as 0
  // entries.
  if (levelCounter >= 0 && static_cast<std::size_t>(levelCounter) < rewardCount)
    state.currentCurrencyAmount +=
        data->MoneyRewardByLevel()[static_cast<std::size_t>(levelCounter)];
  else
    engine::Log::Warn(
        "No level reward for levelCounter {} (MoneyRewardByLevel has {} entries); nothing paid",
        levelCounter, rewardCount);

  if (PoolManager* pools = PoolManager::Instance()) pools->DeSpawnAllTypes();
  Tundrel::LevelCompleted(levelCounter);  // no parameters
  Tundrel::Event("stage_completed", levelCounter);
  // Cover the screen; behind it the next level is chosen, saved and opened.
  LevelFlowUi* ui = LevelFlowUi::Instance();
  if (ui) ui->ShowPanel(LevelFlowUi::PanelType::Transition, false, false);
  saves->ResetLevel();
  if (ui) {
    // At normal speed the cover is complete after 1 s, which leaves 0.5 s for the swap before the
    // fade-out starts at 1.5 s.
    ui->FadeIn(kFadeDuration, &GameManager::FadeInCompleted);
  } else {
    engine::Log::Error("No level transition panel: changing the level without the fade");
    // No fade means no callback, so the level changes within this call.
    FadeInCompleted();
  }
  // Independent of the fade-in, whose game-time length depends on the game speed.
  self->StartRoutine(self->FadeOutAfterDelay());
}

void GameManager::FadeInCompleted() {
  if (LevelFlowUi* ui = LevelFlowUi::Instance()) ui->DisableBossMissionLevelTransition();
  if (LevelManager* levels = LevelManager::Instance())
    levels->ChangeToNextLevel(true);
  else
    engine::Log::Error("No LevelManager: the next level is not opened");
}

engine::Routine GameManager::FadeOutAfterDelay() {
  co_await engine::WaitForSecondsRealtime(kFadeOutDelayRealtime);
  if (LevelFlowUi* ui = LevelFlowUi::Instance()) ui->FadeOut(kFadeDuration, nullptr);
  // Reads levelCounter afresh from the save, not the copy ChangeNextScene took.
  StartEvent(true);
}

}  // namespace game
