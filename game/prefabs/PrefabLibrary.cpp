#include "game/prefabs/PrefabLibrary.h"

#include <fmt/format.h>

#include "game/content/JsonFields.h"
#include "game/prefabs/BossOfficePrefab.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/DecorationPrefab.h"
#include "game/prefabs/EntrancePrefab.h"
#include "game/prefabs/ExitGatePrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/prefabs/MoneyBoxPrefab.h"
#include "game/prefabs/PrefabFields.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/prefabs/RopeBoundaryPrefab.h"
#include "game/prefabs/SewingMachinePrefab.h"
#include "game/prefabs/UnlockPadPrefab.h"
#include "game/prefabs/UpgradePadPrefab.h"

namespace game {

void PrefabLibrary::Register(std::string name, Reader reader) {
  _readers[std::move(name)] = std::move(reader);
}

bool PrefabLibrary::Contains(std::string_view name) const {
  return _readers.find(name) != _readers.end();
}

std::vector<std::string> PrefabLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, reader] : _readers) names.push_back(name);
  return names;
}

engine::Prefab PrefabLibrary::Read(const LevelDefinition::Placement& placement, int upgradesLevel,
                                   JsonFields& json) const {
  auto it = _readers.find(placement.prefab);
  if (it == _readers.end()) {
    json.Fail(JoinPath(placement.path, "prefab"),
              fmt::format("unknown prefab \"{}\" (known: {})", placement.prefab,
                          fmt::join(Names(), ", ")));
    return {};
  }
  PrefabFields fields(json, placement.fields, JoinPath(placement.path, "fields"));
  engine::Prefab prefab = it->second(PrefabContext{*this, placement, upgradesLevel}, fields);
  fields.Finish();
  if (!fields.Ok()) return {};
  return prefab;
}

const PrefabLibrary& PrefabLibrary::Game() {
  static const PrefabLibrary library = [] {
    PrefabLibrary l;
    l.Register(RollerPrefab::kName, &RollerPrefab::Reader);
    l.Register(SewingMachinePrefab::kName, &SewingMachinePrefab::Reader);
    l.Register(ClothBoxPrefab::kName, &ClothBoxPrefab::Reader);
    l.Register(ModelPrefab::kName, &ModelPrefab::Reader);
    l.Register(MoneyBoxPrefab::kName, &MoneyBoxPrefab::Reader);
    l.Register(UnlockPadPrefab::kName, &UnlockPadPrefab::Reader);
    l.Register(UpgradePadPrefab::kName, &UpgradePadPrefab::Reader);
    l.Register(BossOfficePrefab::kName, &BossOfficePrefab::Reader);
    l.Register(ExitGatePrefab::kName, &ExitGatePrefab::Reader);
    l.Register(RopeBoundaryPrefab::kName, &RopeBoundaryPrefab::Reader);
    l.Register(EntrancePrefab::kName, &EntrancePrefab::Reader);
    l.Register(DecorationPrefab::kName, &DecorationPrefab::Reader);
    return l;
  }();
  return library;
}

}  // namespace game
