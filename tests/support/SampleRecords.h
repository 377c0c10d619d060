// The records the reference save vectors hold, built in code: for the tests of the stored
// form and for the save benchmarks (no test framework here, so both can use it).
#pragma once

#include "game/persistence/SaveState.h"

namespace testsupport {

// The record a first start creates.
inline game::SaveState FreshRecord() {
  game::SaveState s;
  s.isFirstPlay = true;
  s.isHapticOn = true;
  return s;
}

// The record of rich.xml: every field, list and enumeration kind in use.
inline game::SaveState RichRecord() {
  using namespace game;
  using Enums::ObjectName;
  SaveState s;
  s.isFirstPlay = false;
  s.lastLevelID = 3;
  s.previousLevelID = 2;
  s.lastRandomLevelID = -1;
  s.newOrOrderChangedLevels = {3};
  s.levelOrder = {{1, "Level1"}, {2, "Level2"}, {3, "Level 3 & <Special>"}};
  s.completedLevels = {1, 2};
  s.currentCurrencyAmount = 123456;
  s.levelCounter = 7;
  s.isHapticOn = true;
  s.isTutorialPassed = true;
  s.isRateUsShown = true;
  s.isBossVisitedPlayer = false;
  s.isInfiniteRopeOffered = true;
  InLevelSaves& l = s.inLevelSaves;
  l.stageCounter = 2;
  l.upgradeTypeUpgradeLevelEntries = {{UpgradeType::PlayerCapacity, ObjectName::Player, 3},
                                      {UpgradeType::WorkerSpeed, ObjectName::Worker, 2}};
  l.unlockTypeUnlockStatueEntry = {
      {Enums::UnlockType::SewingMachine, ObjectName::SewingMachine3, 1, 0},
      {Enums::UnlockType::Model, ObjectName::Model2, 0, 150}};
  l.objectTypeSplineFillEntry = {{ObjectName::Roller3, 0.1 + 0.2, 40},
                                 {ObjectName::Roller4, static_cast<double>(0.1f), 25}};
  l.objectTypeRopeStatueEntry = {{ObjectName::Roller1, ObjectName::SewingMachine2, 1}};
  l.clothTypeEntry = {{ObjectName::SewingMachine1,
                       Pools::Types::Tshirt,
                       {Pools::RopeColorType::Blue, Pools::RopeColorType::Red}}};
  l.bossMissions = {{5, 1, false, 20}, {30, 2, true, 30}};
  s.isModelOffered = false;
  s.isRopeOffered = true;
  s.isBrandOffered = false;
  s.shopEventOfferIndex = 2;
  return s;
}

}  // namespace testsupport
