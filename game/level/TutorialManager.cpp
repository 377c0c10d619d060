/*
 * _index walks through tutorialList, and the step objects are switched so that the current one
 * shows. Paid pads, the first cloth and outside callers all end in NextTutorial, which moves on
 * one step or, after the last, opens a stage and saves the tutorial as passed. That saved flag
 * then turns further calls into no-ops.
 */
#include "game/level/TutorialManager.h"

#include "engine/scene/GameObject.h"
#include "game/core/EventBus.h"
#include "game/level/StageManager.h"
#include "game/persistence/SaveManager.h"

namespace game {

namespace {

// Without a SaveManager the tutorial counts as not passed.
bool TutorialPassed() {
  const SaveManager* saves = SaveManager::Instance();
  return saves && saves->state.isTutorialPassed;
}

}  // namespace

bool TutorialManager::CanTakeRope() const {
  return TutorialPassed() || _index > 0;
}

void TutorialManager::OnEnable() {
  engine::Enlist<TutorialProgress>(*this);
  EventManager::Get<SewingMachinePadPaid>().AddListener(
      engine::Delegate<bool>::Bind<&TutorialManager::OnSewingMachinePadPaid>(this));
}

void TutorialManager::OnDisable() {
  engine::Leave<TutorialProgress>(*this);
  EventManager::Get<SewingMachinePadPaid>().RemoveListener(
      engine::Delegate<bool>::Bind<&TutorialManager::OnSewingMachinePadPaid>(this));
}

void TutorialManager::OnSewingMachinePadPaid(bool tutorialPassed) {
  // StageManager acts on the same event when the flag is true, so the flag decides whether a paid
  // pad advances the tutorial or opens a stage.
  if (!tutorialPassed) NextTutorial();
}

void TutorialManager::Start() {
  if (TutorialPassed()) return;
  const SaveManager* saves = SaveManager::Instance();
  const bool machineBought =
      saves && saves->GetUnlockPlaceStatueByUpgradeType(Enums::UnlockType::SewingMachine,
                                                        Enums::ObjectName::SewingMachine1) != 0;
  _index = machineBought ? 1 : 0;
  SetStepActive(_index, true);
}

void TutorialManager::NextTutorial() {
  // A late call (a second cloth handed over in the same give) finds the tutorial over.
  if (TutorialPassed()) return;
  SetStepActive(_index, false);
  ++_index;
  if (_index < static_cast<int>(tutorialList.size())) {
    SetStepActive(_index, true);
    return;
  }
  // With five steps, this is reached when _index goes from 4 to 5. The stage opens while the
  // passed flag is still false; the save below records the flag.
  if (StageManager* stages = StageManager::Instance()) stages->NextStage();
  if (SaveManager* saves = SaveManager::Instance()) {
    saves->state.isTutorialPassed = true;
    saves->Save();
  }
}

void TutorialManager::TakeCloth() {
  if (_takeCloth) return;
  // Kept in memory only, so after a reload the first cloth counts again.
  _takeCloth = true;
  NextTutorial();
}

void TutorialManager::SetStepActive(int index, bool active) {
  // Indexes outside the list are ignored, so with an empty list the first NextTutorial simply ends
  // the tutorial.
  if (index < 0 || index >= static_cast<int>(tutorialList.size())) return;
  if (engine::GameObject* step = tutorialList[static_cast<std::size_t>(index)].Get())
    step->SetActive(active);
}

}  // namespace game
