#include "game/level/StageManager.h"

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/EventBus.h"
#include "game/level/LevelNavMesh.h"
#include "game/level/OpenArea.h"
#include "game/level/TutorialManager.h"
#include "game/persistence/SaveManager.h"

namespace game {

namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void StageManager::OnEnable() {
  EventManager::Get<SewingMachinePadPaid>().AddListener(
      engine::Delegate<bool>::Bind<&StageManager::OnSewingMachinePadPaid>(this));
}

void StageManager::OnDisable() {
  EventManager::Get<SewingMachinePadPaid>().RemoveListener(
      engine::Delegate<bool>::Bind<&StageManager::OnSewingMachinePadPaid>(this));
}

void StageManager::OnSewingMachinePadPaid(bool tutorialPassed) {
  if (tutorialPassed) NextStage();
}

void StageManager::Start() {
  SaveManager* saves = SaveManager::Instance();
  // The tutorial lives on its level. On a level without one (a changed level order may open
  // such a level before the tutorial was passed) nothing could ever pass it, and its rules
  // would hold for good: no machine pad would open a stage. Such a level counts it passed.
  if (saves && !saves->state.isTutorialPassed && !TutorialManager::Instance()) {
    saves->state.isTutorialPassed = true;
    saves->Save();
  }
  if (saves) stageIndex = saves->state.inLevelSaves.stageCounter;
  LoadStage();
}

void StageManager::LoadStage() {
  for (int s = 0; s < stageIndex; ++s) {
    const auto i = static_cast<std::size_t>(s);
    if (i < areaOpen.size())
      if (OpenArea* area = areaOpen[i].Get()) area->gameObject().SetActive(true);
    if (i < areaClose.size()) SetActive(areaClose[i].Get(), false);
  }
  if (stageIndex > 0) RebakeNavigation();
}

void StageManager::NextStage() {
  const int s = stageIndex;
  stageIndex = s + 1;
  const auto i = static_cast<std::size_t>(s);
  if (areaOpen.size() < i + 1) return;  // every stage is open already
  if (OpenArea* area = areaOpen[i].Get()) {
    area->gameObject().SetActive(true);
    area->ShowCameraIfExist();
  }
  if (i < areaClose.size()) SetActive(areaClose[i].Get(), false);
  RebakeNavigation();
  EventManager::Get<StageOpened>().Execute();
  if (SaveManager* saves = SaveManager::Instance()) {
    saves->state.inLevelSaves.stageCounter = stageIndex;
    saves->Save();
  }
}

void StageManager::OpenAllStages() {
  const int all = static_cast<int>(areaOpen.size());
  if (stageIndex >= all) return;
  stageIndex = all;
  LoadStage();
  if (SaveManager* saves = SaveManager::Instance()) {
    saves->state.inLevelSaves.stageCounter = stageIndex;
    saves->Save();
  }
}

void StageManager::RebakeNavigation() {
  // Before the level's first bake there is nothing to redo: that bake sees the stages as
  // they are by then.
  if (LevelNavMesh* navMesh = engine::FindObjectOfType<LevelNavMesh>())
    if (navMesh->Baked()) navMesh->Bake();
}

}  // namespace game
