/*
 * Each frame takes the first registered exit gate and, once the avatar can move and no transition
 * covers the screen, moves the avatar onto it. A check that fails returns without counting, so the
 * same walk is tried again next frame. The counter and the remembered gate change together, after
 * the move.
 */
#include "app/headless/NextLevelWalker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/level/StageManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LevelTransitionPanel.h"
#include "game/ui/UIManager.h"

namespace app {

void NextLevelWalker::Update() {
  if (_walked >= _times) return;
  const auto& gates = engine::Registry<game::OpenNextLevelGate>::Current().Items();
  game::OpenNextLevelGate* gate = gates.empty() ? nullptr : gates.front();
  if (!gate) {
    // The gate stands in the level's last area: open the stages to reach it.
    if (game::StageManager* stages = game::StageManager::Instance()) stages->OpenAllStages();
    return;
  }
  // The gate of the last walk can still be registered on later frames; without this test they
  // would count as further walks.
  if (gate == _lastGate.Get()) return;
  game::Player* player = game::Player::Instance();
  const game::PlayerJoystickMovement* movement =
      player ? player->PlayerJoystickMovement() : nullptr;
  if (!movement || !movement->canMove()) return;
  if (const game::UIManager* ui = game::UIManager::Instance()) {
    // Not while the screen fades, nor before the game panel is back.
    const game::GamePanel* gamePanel = ui->gamePanel.Get();
    const game::LevelTransitionPanel* transition = ui->transitionPanel.Get();
    if (gamePanel && !gamePanel->gameObject().ActiveSelf()) return;
    if (transition && transition->gameObject().ActiveSelf()) return;
  }
  const glm::vec3 at = gate->transform().Position();
  // Only x and z come from the gate; the avatar keeps its own height.
  player->transform().SetPosition({at.x, player->transform().Position().y, at.z});
  _lastGate = gate;
  ++_walked;
  engine::Log::Info("Walk {} of {}: the avatar steps onto the exit gate of {}", _walked, _times,
                    engine::World::Current().Scenes().ActiveScene().Name());
}

}  // namespace app
