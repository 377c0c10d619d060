// The in-game HUD panel (type Game): the floating joystick the avatar reads, the hint and
// warning texts, the drag-to-move hint and the boss's mission widgets.
//
// The mission widgets area is empty until the boss's missions exist: InitBossMission and
// IncreaseMissionCount are STAND-INS that only log; DisableBossMissionLevelTransition
// already hides whatever the area holds.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "game/ui/PanelWithCurrencyAmounts.h"

namespace engine {
class FloatingJoystick;
class GameObject;
}  // namespace engine

namespace game {

class WarningText;

class GamePanel : public PanelWithCurrencyAmounts {
 public:
  struct BossDemand {
    std::vector<glm::vec4> colors;
    std::vector<std::string> image;  // picture names, one per mission id
  };

  engine::ObjectRef<WarningText> releaseToDigText;
  engine::ObjectRef<WarningText> generalPurposeWarningText;
  engine::ObjectRef<engine::GameObject> dragToMoveTutorial;
  engine::ObjectRef<engine::FloatingJoystick> floatingJoystick;
  // Holds the mission widgets, one child per mission id.
  engine::ObjectRef<engine::GameObject> bossMissionArea;
  std::vector<BossDemand> bossDemands;

  void Update() override;

  void InitBossMission(int id);
  void IncreaseMissionCount(int id, int collectedMaterials);
  void DisableBossMissionLevelTransition();
  void SetReleaseToDigTextActive(bool value);
  void ShowGeneralPurposeWarningText(const std::string& text);
  void OnFingerDown();
};

}  // namespace game
