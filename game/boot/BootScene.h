// The boot scene (build index 0): the managers that live for the whole run — save, pools,
// balance, upgrade sets, the panel manager with its panels, levels, game, the device profile —
// and the HUD with its one joystick. The app, the tests and the benchmarks all boot through
// here; they differ only in what they pass in: the services, the balance and upgrade content,
// and the levels (scenes of the build in the game, Level objects under the level manager in
// most tests).
//
// Open() installs the services into the world first, so every manager's Awake already
// finds its store, remote configuration and analytics sink.
#pragma once

#include <vector>

#include "engine/services/Services.h"
#include "game/balance/BalanceValues.h"
#include "game/balance/BossDemands.h"
#include "game/balance/LevelUpgradesEntry.h"
#include "game/balance/PadPrices.h"
#include "game/persistence/LevelOrderIndex.h"
#include "game/persistence/SaveWriter.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class GameDataManager;
class GameManager;
class GameUpgradesManager;
class Level;
class LevelManager;
class SaveManager;
class UIManager;

struct BootSceneSetup {
  engine::ServiceSet services;
  BalanceValues balance;
  // Every unlock pad of the levels: a remote price table must price them all to be taken.
  std::vector<PricedPad> pricedPads;
  // Every boss office's missions: a remote demand table must give them all a target.
  std::vector<BossDemandNeed> bossDemandNeeds;
  std::vector<LevelUpgradesEntry> upgradeSets;

  // The level selection (LevelManager's configured fields).
  std::vector<LevelOrderIndex> levelOrder;
  // Levels are scenes registered under their LevelID; false: one Level object per entry of
  // the order is built under the level manager instead.
  bool useWithScenes = true;
  bool returnToStartWhenGameFinished = true;
  std::vector<int> excludedLevelIDsAfterGameFinished;
  bool startWithStartLevel = false;
  int startLevelID = 0;

  SaveWriter::Mode saveWriteMode = SaveWriter::Mode::Background;
  bool useRemoteConfigs = true;
  bool withHud = true;
  // A development run: the debug keys act (the world's settings carry it).
  bool isDebugBuild = false;
};

// The boot scene's managers as built (each stays alive for the run).
struct BootSceneObjects {
  SaveManager* saves = nullptr;
  GameDataManager* data = nullptr;
  GameUpgradesManager* upgrades = nullptr;
  UIManager* ui = nullptr;
  LevelManager* levels = nullptr;
  GameManager* gameManager = nullptr;
  std::vector<Level*> levelObjects;  // only without level scenes
  engine::GameObject* hud = nullptr;
};

class BootScene {
 public:
  static constexpr int kBuildIndex = 0;
  static constexpr const char* kName = "Boot";

  // Installs `setup.services` in `world`, registers the boot scene and loads it. Level
  // scenes, when used, are registered by the caller. False when the scene did not load.
  static bool Open(engine::World& world, BootSceneSetup setup, BootSceneObjects* built = nullptr);

  // Builds the boot scene's objects into the scene being built (Open's scene builder).
  static BootSceneObjects Build(const BootSceneSetup& setup);
};

}  // namespace game
