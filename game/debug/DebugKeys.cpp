/*
 * Maps key presses of a debug build to shortcuts, checked once per Update. The keys form one
 * else-if chain, so a frame runs at most one action, and with several pressed together the
 * earliest in the chain wins.
 */
#include "game/debug/DebugKeys.h"

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "game/debug/DebugOpenPads.h"
#include "game/debug/DebugOptions.h"
#include "game/flow/GameManager.h"
#include "game/level/TutorialManager.h"

namespace game {

void DebugKeys::Update() {
  if (!engine::World::Current().Settings().isDebugBuild) return;
  const engine::InputState& input = engine::InputState::Current();
  if (input.KeyPressed("a")) {
    GameManager::ChangeNextScene();
  } else if (input.KeyPressed("s")) {
    DebugOptions::GiveMoney(kMoneyKeyAmount);
  } else if (input.KeyPressed("d")) {
    engine::Time::SetTimeScale(16.0f);
  } else if (input.KeyPressed("f")) {
    engine::Time::SetTimeScale(1.0f);
  } else if (input.KeyPressed("o")) {
    // Opens the pads before the tutorial check below, which passes only at step 0, so pressing the
    // key again skips no further step.
    DebugOpenPads::OpenAll();
    // The first machine now stands as if bought: the tutorial moves on as its pad would.
    if (TutorialManager* tutorial = TutorialManager::Instance())
      if (tutorial->Index() == 0 && !tutorial->CanTakeRope()) tutorial->NextTutorial();
  }
}

}  // namespace game
