/*
 * Links upgrade levels and the save manager in both directions. Level reads and raises pass
 * through the installed store to the save manager, which in turn receives a function that finds an
 * upgrade's starting level. The store keeps no pointer to either manager but looks them up on each
 * call.
 */
#include "game/balance/UpgradeSaveBridge.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/balance/UpgradeLevelStore.h"
#include "game/persistence/SaveManager.h"

namespace game {

namespace {

class SaveManagerUpgradeLevels final : public UpgradeLevelStore {
 public:
  int GetLevel(UpgradeType type, Enums::ObjectName objectName) const override {
    SaveManager* save = SaveManager::Instance();
    return save ? save->GetUpgradeLevelByUpgradeType(type, objectName) : StartingLevelOf(type);
  }
  void Increase(UpgradeType type, Enums::ObjectName objectName, int amount) override {
    if (SaveManager* save = SaveManager::Instance()) {
      save->IncreaseUpgradeLevelByUpgradeType(type, objectName, amount);
    } else {
      engine::Log::Error("Upgrade {} of {}: no save manager to record the purchase", EnumName(type),
                         EnumName(objectName));
    }
  }

  // Static so that it can be passed as a plain function as well as serve GetLevel. It gives 0 when
  // there is no upgrades manager or the manager returns no upgrade of this kind.
  static int StartingLevelOf(UpgradeType type) {
    GameUpgradesManager* upgrades = GameUpgradesManager::Instance();
    if (!upgrades) return 0;
    const auto upgrade = upgrades->GetUpgradeByUpgradeType(type);
    return upgrade ? upgrade->startingLevel : 0;
  }
};

}  // namespace

void InstallUpgradeSaveBridge() {
  UpgradeLevelStore::SetCurrent(std::make_shared<SaveManagerUpgradeLevels>());
  SaveManager::SetStartingLevelProvider(&SaveManagerUpgradeLevels::StartingLevelOf);
}

}  // namespace game
