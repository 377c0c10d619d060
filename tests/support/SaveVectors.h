// The reference save vectors (written by an independent implementation) and the records
// they hold, for tests of the stored form.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "game/persistence/SaveState.h"

namespace testsupport {

// The folder of the vectors: the shared folder beside the source tree, else the
// project's shared folder.
inline std::filesystem::path SaveVectorDir() {
  for (std::filesystem::path dir : {std::filesystem::path(THREADLINE_SHARED_DIR) / "save-vectors",
                                    std::filesystem::path("/work/shared/save-vectors")})
    if (std::filesystem::is_directory(dir)) return dir;
  ADD_FAILURE() << "save vectors not found";
  return {};
}

// The bytes of one vector file ("rich.xml", "fresh.b64").
inline std::string ReadSaveVector(const std::string& name) {
  std::ifstream in(SaveVectorDir() / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read save vector " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `text` with every `from` replaced by `to`.
inline std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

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
