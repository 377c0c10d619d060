// The list of an upgrade or offer panel: one entry per configured upgrade type, built for the
// object the panel was opened for. Entries are made from `upgradeHolderTemplate` (a builder:
// the panels are built in code) and stacked from the top, `entrySpacing` apart.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/core/Enums.h"
#include "game/core/UpgradableObject.h"

namespace engine {
class Transform;
}

namespace game {

class Panel;
class Upgrade;
class UpgradesContainerUpgradeHolder;

class UpgradesContainer : public engine::Component {
 public:
  using HolderTemplate = std::function<UpgradesContainerUpgradeHolder*(engine::Transform* parent)>;

  engine::ObjectRef<UpgradableObject> obj;
  std::vector<UpgradeType> upgradeTypes;
  HolderTemplate upgradeHolderTemplate;
  // Reference pixels from one entry's top to the next one's.
  float entrySpacing = 150.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Rebuilds the entries for `o` (none keeps the current object).
  void Initialize(UpgradableObject* o);
  void Initialize(UpgradableObject* o, int brandIndex);

  UpgradableObject* CurrentObject() const { return obj.Get(); }
  std::vector<UpgradesContainerUpgradeHolder*> Holders() const;

 private:
  void Rebuild(int brandIndex);
  void OnUpgradeApplied(Upgrade* upgrade);

  std::vector<engine::ObjectRef<UpgradesContainerUpgradeHolder>> _upgradeHolders;
  engine::ObjectRef<Panel> _containedPanel;
};

}  // namespace game
