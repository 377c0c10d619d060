// A panel's list: one entry per configured upgrade, in order, rebuilt at every Initialize.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/core/EventBus.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/UpgradesContainer.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"

using namespace game;

namespace {

// Does nothing when told to check its upgrades: this test only asks which object the list and its
// entries hold.
class Counted : public UpgradableObject {
 public:
  void CheckUpgrades() override {}
};

// Gives one price and two values, one value more than prices: the first value belongs to level 0
// and 100 buys the step to level 1. No video prices are set.
std::shared_ptr<Upgrade> Make(UpgradeType type, const char* name) {
  auto u = std::make_shared<Upgrade>();
  u->upgradeType = type;
  u->upgradeName = name;
  u->upgradeCosts = {100};
  u->upgradeValues = {1, 2};
  return u;
}

}  // namespace

TEST(UpgradesContainer, BuildsOneEntryPerTypeInOrderAndRebuildsKeepingItsObject) {
  engine::World world;
  // The in-memory store has to be in place before the save manager is created below.
  engine::Services::Current().Install(
      {.keyValueStore = std::make_shared<engine::MemoryKeyValueStore>()});
  auto* managers = engine::GameObject::Create("Managers");
  SaveManager* saves = managers->AddComponent<SaveManager>();
  auto* upgrades = managers->AddComponent<GameUpgradesManager>();
  upgrades->levelsAndUpgrades = {{1,
                                  {Make(UpgradeType::SewingMachineSpeed, "SPEED"),
                                   Make(UpgradeType::SewingMachineRopeCapacity, "ROPES")}}};
  upgrades->SetLevelUpgrades(1);
  auto* machine = engine::GameObject::Create("Machine")->AddComponent<Counted>();
  machine->objectName = Enums::ObjectName::SewingMachine2;

  auto* container = engine::GameObject::Create("List")->AddComponent<UpgradesContainer>();
  // The reverse of the manager's list above, so ROPES before SPEED can only come from this order.
  container->upgradeTypes = {UpgradeType::SewingMachineRopeCapacity,
                             UpgradeType::SewingMachineSpeed};
  // The container calls this for each entry it builds. Video button, max-level plate, level line
  // and price text stay unset, so the entry must cope without them.
  container->upgradeHolderTemplate = [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Entry", parent);
    auto* h = go->AddComponent<UpgradesContainerUpgradeHolder>();
    auto* buy = engine::GameObject::Create("Buy", &go->transform());
    h->upgradeButton = buy->AddComponent<UpgradableObjectButton>();
    h->upgradeButton->button = buy->AddComponent<engine::Button>();
    h->upgradeNameText = go->AddComponent<engine::Text>();
    return h;
  };
  container->Initialize(machine);
  // A copy of the list, so it still points to the old entries after the rebuild. They can be read
  // there because this test runs no frame.
  auto first = container->Holders();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->upgradeNameText->text, "ROPES");
  EXPECT_EQ(first[1]->upgradeNameText->text, "SPEED");
  EXPECT_EQ(first[1]->obj.Get(), machine);

  // None keeps the object; the old entries are switched off and go at the end of the frame.
  container->Initialize(nullptr);
  auto second = container->Holders();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(second[0], first[0]);
  EXPECT_FALSE(first[0]->gameObject().ActiveSelf());
  EXPECT_EQ(container->CurrentObject(), machine);
  EXPECT_EQ(second[0]->obj.Get(), machine);

  // An applied upgrade refreshes every entry: money enough now makes the buy buttons clickable.
  EXPECT_FALSE(second[0]->upgradeButton->Button()->interactable);
  saves->SaveMoney(500);
  // The argument is null, yet both entries must refresh: 500 is now above their price of 100.
  EventManager::Get<UpgradeApplied>().Execute(nullptr);
  EXPECT_TRUE(second[0]->upgradeButton->Button()->interactable);
  EXPECT_TRUE(second[1]->upgradeButton->Button()->interactable);
}
