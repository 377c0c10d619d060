#include "game/flow/GameManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/balance/GameDataManager.h"
#include "game/core/PoolManager.h"
#include "game/core/SaturatingInt.h"
#include "game/flow/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveState.h"
#include "game/services/Tundrel.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelCompleteCard.h"
#include "game/ui/LevelTransitionPanel.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
constexpr float kBootDelay = 0.1f;             // game time
constexpr float kFadeDuration = 1.0f;          // game time, like every fade tween
constexpr float kFadeOutDelayRealtime = 1.5f;  // real time: the same at any game speed
}  // namespace

namespace {
// The panel manager's fade; none in a world built without the panel manager.
LevelTransitionPanel* TransitionPanel() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->transitionPanel.Get() : nullptr;
}
}  // namespace

void GameManager::Awake() {
  if (_instance && _instance.Get() != this) {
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
  if (_instance.Get() == this) _instance.Reset();
}

engine::Routine GameManager::Boot() {
  engine::ApplicationSettings& settings = engine::World::Current().Settings();
  settings.vSyncCount = 0;
  settings.targetFrameRate = 60;
  StartRoutine(StartLevelAfterDelay());
  co_return;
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
  if (UIManager* ui = UIManager::Instance()) ui->ShowPanel(Panel::Type::Game, false, false);
  StartEvent(false);
}

void GameManager::StartEvent(bool isLevelTransition) {
  const SaveState& state = SaveManager::Instance()->state;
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
  if (self->_levelChangePartsLeft > 0) {
    engine::Log::Info("A level change is already running; this request is ignored");
    return;
  }
  self->_levelChangePartsLeft = 2;  // the next level open, the fade-out over
  self->_nextLevelOpened = false;
  self->_fadeOutDelayOver = false;
  SaveManager* saves = SaveManager::Instance();
  // The level change is one step of play until the next level is chosen: the play before
  // the gate is stored now, and nothing of the change until it is whole (FadeInCompleted).
  saves->HoldStoring();
  SaveState& state = saves->state;
  const int levelCounter = state.levelCounter;

  // The reward of the level just played, by the counter before it rises; it reaches the
  // screen and the store with the level change. Levels repeat without end, so past the
  // end of the list every completion pays its last entry.
  const GameDataManager* data = GameDataManager::instance();
  int reward = 0;
  if (data && !data->MoneyRewardByLevel().empty()) {
    const std::vector<int>& rewards = data->MoneyRewardByLevel();
    const std::size_t index =
        levelCounter <= 0 ? 0
                          : std::min(static_cast<std::size_t>(levelCounter), rewards.size() - 1);
    reward = rewards[index];
    state.currentCurrencyAmount = SaturatingAdd(state.currentCurrencyAmount, rewards[index]);
  } else {
    engine::Log::Warn("MoneyRewardByLevel is empty: no reward for levelCounter {}", levelCounter);
  }

  if (PoolManager* pools = PoolManager::Instance()) pools->DeSpawnAllTypes();
  Tundrel::LevelCompleted(levelCounter);  // no parameters
  Tundrel::Event("stage_completed", levelCounter);
  // Cover the screen; behind it the next level is chosen, saved and opened.
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ShowPanel(Panel::Type::Transition, false, false);
  saves->ResetLevel();
  if (LevelTransitionPanel* transition = TransitionPanel()) {
    // The moment of the level's end: its card and the reward counting up, over the fade.
    if (LevelCompleteCard* card = transition->completeCard.Get())
      card->Show(SaturatingAdd(levelCounter, 1), reward);
    transition->FadeIn(kFadeDuration, &GameManager::FadeInCompleted);
  } else {
    engine::Log::Error("No level transition panel: changing the level without the fade");
    FadeInCompleted();
  }
  // Independent of the fade-in, whose game-time length depends on the game speed.
  self->StartRoutine(self->FadeOutAfterDelay());
}

bool GameManager::LevelChangeInProgress() {
  const GameManager* self = Instance();
  return self && self->_levelChangePartsLeft > 0;
}

void GameManager::LevelChangePartDone() {
  if (_levelChangePartsLeft > 0) --_levelChangePartsLeft;
}

void GameManager::FadeInCompleted() {
  if (UIManager* ui = UIManager::Instance())
    if (GamePanel* game = ui->gamePanel.Get()) game->DisableBossMissionLevelTransition();
  if (LevelManager* levels = LevelManager::Instance())
    levels->ChangeToNextLevel(true);
  else
    engine::Log::Error("No LevelManager: the next level is not opened");
  // The reward, the cleared level and the next level's choice are stored together, before
  // the next level is built.
  if (SaveManager* saves = SaveManager::Instance()) saves->ResumeStoring();
  if (GameManager* self = Instance()) {
    self->_nextLevelOpened = true;
    self->ReportLevelStartWhenReady();
    self->LevelChangePartDone();
  }
}

void GameManager::ReportLevelStartWhenReady() {
  if (_nextLevelOpened && _fadeOutDelayOver) StartEvent(true);
}

engine::Routine GameManager::FadeOutAfterDelay() {
  co_await engine::WaitForSecondsRealtime(kFadeOutDelayRealtime);
  // The change is over with the fade-out: in the same step the avatar is freed, so a gate
  // stepped on at once starts the next change.
  LevelTransitionPanel* transition = TransitionPanel();
  if (transition) {
    transition->FadeOut(kFadeDuration, [] {
      // The game panel is the top again. The panels stacked in the level left behind (one
      // open at the gate, the transition itself) are not gone back to in the next.
      if (UIManager* ui = UIManager::Instance(); ui && ui->gamePanel)
        ui->ShowPanel(Panel::Type::Game, false, true);
      if (GameManager* self = Instance()) self->LevelChangePartDone();
    });
  }
  _fadeOutDelayOver = true;
  ReportLevelStartWhenReady();
  if (transition) co_return;
  co_await engine::WaitForSeconds(kFadeDuration);
  LevelChangePartDone();
}

}  // namespace game
