// The in-game HUD panel (type Game): the floating joystick the avatar reads, the hint and
// warning texts, the drag-to-move hint and the boss's mission widgets (BossMissionUi, one per
// mission id, in hierarchy order under the panel; hidden until their box issues them).
//
// A mission's picture and colour come from its box, which knows what it wants: a table on
// the panel indexed by the saved level counter would run out, or name another level's
// missions, once the order of levels is played through and starts again.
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

class BossMissionUi;
class GuideUi;
class HudLayout;
class LevelProgressUi;
class WarningText;

class GamePanel : public PanelWithCurrencyAmounts {
 public:
  engine::ObjectRef<WarningText> releaseToDigText;
  engine::ObjectRef<WarningText> generalPurposeWarningText;
  engine::ObjectRef<engine::GameObject> dragToMoveTutorial;
  engine::ObjectRef<engine::FloatingJoystick> floatingJoystick;
  // Holds the mission widgets, one child per mission id.
  engine::ObjectRef<engine::GameObject> bossMissionArea;
  // Where every widget sits (rows others add to), the level badge and the guide.
  engine::ObjectRef<HudLayout> layout;
  engine::ObjectRef<LevelProgressUi> levelProgress;
  engine::ObjectRef<GuideUi> guide;

  void Awake() override;
  void Update() override;

  // Shows the widget of mission `id` with the saved mission's count and target, the picture
  // and, when missions are coloured, `color` (else white).
  void InitBossMission(int id, const std::string& picture, glm::vec4 color);
  void IncreaseMissionCount(int id, int collectedMaterials);
  void DisableBossMissionLevelTransition();
  void SetReleaseToDigTextActive(bool value);
  void ShowGeneralPurposeWarningText(const std::string& text);
  void OnFingerDown();

  // The mission widgets, by mission id (inactive ones included).
  const std::vector<engine::ObjectRef<BossMissionUi>>& BossMissionUis();

 private:
  std::vector<engine::ObjectRef<BossMissionUi>> _bossMissionUis;
};

}  // namespace game
