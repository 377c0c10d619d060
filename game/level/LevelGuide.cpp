/*
 * Keeps the level badge current and points the guide at what the player should do next. Start
 * gathers the pads, piles and stations below this object, and Update works from those lists at
 * intervals. Each look refreshes the badge, then offers the guide to the tutorial. If the tutorial
 * does not take it and the player has made no progress for a while, ReadFloor takes a snapshot and
 * GuideTarget::Choose picks the goal from it.
 */
#include "game/level/LevelGuide.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/level/TutorialManager.h"
#include "game/level/TutorialStep.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/shopfloor/MoneyBox.h"
#include "game/ui/GamePanel.h"
#include "game/ui/GuideUi.h"
#include "game/ui/LevelProgressUi.h"
#include "game/ui/UIManager.h"
#include "game/unlocks/UnlockPlace.h"
#include "game/unlocks/UpgradableObjectUpgradeBox.h"

namespace game {

namespace {

GamePanel* Hud() {
  const UIManager* ui = UIManager::Instance();
  return ui ? ui->gamePanel.Get() : nullptr;
}

// The first price of the upgrades a station sells, cheapest of all; 0 when none is for sale.
int CheapestUpgrade() {
  const GameUpgradesManager* upgrades = GameUpgradesManager::Instance();
  if (!upgrades) return 0;
  // Zero doubles as "nothing found yet", so the first positive price replaces it: prices 40, 0, 25
  // leave 40, 40, then 25.
  int cheapest = 0;
  for (UpgradeType type :
       {UpgradeType::PlayerCapacity, UpgradeType::PlayerCollectSpeed, UpgradeType::RollerCapacity,
        UpgradeType::SewingMachineRopeCapacity, UpgradeType::SewingMachineSpeed}) {
    const auto upgrade = upgrades->GetUpgradeByUpgradeType(type);
    if (!upgrade || upgrade->upgradeCosts.empty()) continue;
    const int cost = upgrade->upgradeCosts.front();
    if (cost > 0 && (cheapest == 0 || cost < cheapest)) cheapest = cost;
  }
  return cheapest;
}

}  // namespace

void LevelGuide::Start() {
  for (UnlockPlace* pad : gameObject().GetComponentsInChildren<UnlockPlace>(true))
    _pads.emplace_back(pad);
  for (MoneyBox* pile : gameObject().GetComponentsInChildren<MoneyBox>(true))
    _piles.emplace_back(pile);
  for (auto* station : gameObject().GetComponentsInChildren<UpgradableObjectUpgradeBox>(true))
    _stations.emplace_back(station);
  // Runs parallel to _stations: ReadFloor uses one index for both, so they must keep the same
  // length and order.
  _visited.assign(_stations.size(), false);
  _look = kLookSeconds;  // look at once
}

// Counts from the save record, not from what is active in the scene; a pad whose reference no
// longer resolves is not counted.
int LevelGuide::PadsOpened() const {
  const SaveManager* saves = SaveManager::Instance();
  if (!saves) return 0;
  int opened = 0;
  for (const auto& ref : _pads)
    if (const UnlockPlace* pad = ref.Get())
      if (saves->GetUnlockPlaceStatueByUpgradeType(pad->unlockType, pad->objectName) == 1) ++opened;
  return opened;
}

// Also updates _visited, so it is more than a plain read.
GuideTarget::Floor LevelGuide::ReadFloor() {
  GuideTarget::Floor floor;
  if (const Player* player = Player::Instance()) floor.avatar = player->transform().Position();
  if (const SaveManager* saves = SaveManager::Instance())
    floor.money = saves->state.currentCurrencyAmount;
  floor.cheapestUpgrade = CheapestUpgrade();
  for (const auto& ref : _pads) {
    const UnlockPlace* pad = ref.Get();
    // Standing open on the floor, still to be paid, paid with money.
    if (!pad || !pad->IsActiveAndEnabled() || pad->isRewarded || !pad->CanGiveMoney()) continue;
    floor.pads.push_back({pad->transform().Position(), pad->GetCost()});
  }
  for (const auto& ref : _piles) {
    const MoneyBox* pile = ref.Get();
    if (!pile || !pile->gameObject().ActiveInHierarchy()) continue;
    floor.piles.push_back({pile->transform().Position(), pile->MoneyOnPile()});
  }
  for (std::size_t i = 0; i < _stations.size(); ++i) {
    const UpgradableObjectUpgradeBox* station = _stations[i].Get();
    if (!station || !station->gameObject().ActiveInHierarchy()) continue;
    // The mark stays once set, so a station whose fill has dropped back to zero still counts as
    // visited.
    if (station->Fill() > 0.0f) _visited[i] = true;
    floor.stations.push_back({station->transform().Position(), _visited[i]});
  }
  return floor;
}

// False hands the guide over to the floor goals: the tutorial is passed, or its current step
// offers no target.
bool LevelGuide::PointAtTutorial(GuideUi& guide) {
  const SaveManager* saves = SaveManager::Instance();
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !saves || saves->state.isTutorialPassed) return false;
  const int index = tutorial->Index();
  // Must come before the cast below, which would turn a negative index into a huge position.
  if (index < 0 || index >= static_cast<int>(tutorial->tutorialList.size())) return false;
  engine::GameObject* stepObject = tutorial->tutorialList[static_cast<std::size_t>(index)].Get();
  const TutorialStep* step = stepObject ? stepObject->GetComponent<TutorialStep>() : nullptr;
  const engine::Transform* target = step ? step->target.Get() : nullptr;
  if (!target) return false;
  // The step's marker is its arrow over the target: the guide's arrow stands in for it
  // whenever that is off the screen.
  const glm::vec3 top = target->Position() +
                        glm::vec3(0.0f, TutorialStep::kArrowHeight + TutorialStep::kBounce, 0.0f);
  guide.Point(step->hint, top, true);
  return true;
}

void LevelGuide::Update() {
  _look += engine::Time::UnscaledDeltaTime();
  // Scaled time, unlike _look: at a time scale of zero the looks go on but the quiet period does
  // not grow.
  _quiet += engine::Time::DeltaTime();
  if (_look < kLookSeconds) return;
  _look = 0.0f;
  GamePanel* hud = Hud();
  const SaveManager* saves = SaveManager::Instance();
  // For the badge below, the level counter is capped before one is added, so the sum cannot
  // overflow; without a save record it shows level 1.
  const int opened = PadsOpened();
  if (hud)
    if (LevelProgressUi* badge = hud->levelProgress.Get())
      badge->Show(
          saves ? std::min(saves->state.levelCounter, std::numeric_limits<int>::max() - 1) + 1 : 1,
          opened, PadCount());

  const int money = saves ? saves->state.currentCurrencyAmount : 0;
  // Money going up or down, or a change in opened pads, counts as activity and restarts the wait.
  if (money != _lastMoney || opened != _lastOpened) {
    _lastMoney = money;
    _lastOpened = opened;
    _quiet = 0.0f;
  }
  GuideUi* guide = hud ? hud->guide.Get() : nullptr;
  // The tutorial skips the quiet wait, and _current keeps its earlier value meanwhile.
  if (guide && PointAtTutorial(*guide)) return;
  if (_quiet < quietSeconds) {
    _current = {};
    if (guide && guide->Showing()) guide->Clear();
    return;
  }
  _current = GuideTarget::Choose(ReadFloor());
  // Checked only after choosing, so _current is kept up to date even with no guide on screen.
  if (!guide) return;
  if (_current.kind == GuideTarget::Kind::None)
    guide->Clear();
  else
    guide->Point(_current.hint, _current.position, false);
}

}  // namespace game
