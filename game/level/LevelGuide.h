// The level's guidance on the HUD, after the tutorial as during it:
//   - the level badge: the level's number and the pads opened of all the level has;
//   - during the tutorial, its step's hint on the guide card, the guide's arrow at the screen's
//     edge whenever the step's own marker is off the screen;
//   - afterwards, once the player has made no progress for `quietSeconds` (no money collected
//     or paid, no pad opened), a pointer to the next sensible goal (GuideTarget); any
//     progress hides it again, so a player who knows the way never sees it.
// Sits on the level's root; it reads the floor's pads, piles and stations once they stand.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/level/GuideTarget.h"

namespace game {

class GuideUi;
class MoneyBox;
class UnlockPlace;
class UpgradableObjectUpgradeBox;

class LevelGuide : public engine::Component {
 public:
  float quietSeconds = 6.0f;
  // Seconds between two looks at the floor.
  static constexpr float kLookSeconds = 0.25f;

  void Start() override;
  void Update() override;

  // The floor as the guide sees it now (open pads, piles, stations, the avatar's money).
  GuideTarget::Floor ReadFloor();
  int PadsOpened() const;
  int PadCount() const { return static_cast<int>(_pads.size()); }
  const GuideTarget& Current() const { return _current; }

 private:
  bool PointAtTutorial(GuideUi& guide);

  std::vector<engine::ObjectRef<UnlockPlace>> _pads;
  std::vector<engine::ObjectRef<MoneyBox>> _piles;
  std::vector<engine::ObjectRef<UpgradableObjectUpgradeBox>> _stations;
  std::vector<bool> _visited;
  GuideTarget _current;
  float _look = 0.0f;
  float _quiet = 0.0f;
  int _lastMoney = -1;
  int _lastOpened = -1;
};

}  // namespace game
