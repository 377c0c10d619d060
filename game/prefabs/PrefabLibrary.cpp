/*
 * Turns a level placement into a deferred builder: a function that creates the object tree only
 * when called with a parent. Read looks the prefab's name up in a table of readers, lets the
 * reader consume the configured fields, then checks for leftovers. Any problem goes into the
 * caller's error list and yields an empty function, so a caller must test the result before
 * calling it. Game fills the shared table once and exposes it as const.
 */
#include "game/prefabs/PrefabLibrary.h"

#include <fmt/format.h>

#include "game/content/JsonReader.h"
#include "game/prefabs/BossOfficePrefab.h"
#include "game/prefabs/ClothBoxPrefab.h"
#include "game/prefabs/DecorationPrefab.h"
#include "game/prefabs/EntrancePrefab.h"
#include "game/prefabs/ExitGatePrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/prefabs/MoneyBoxPrefab.h"
#include "game/prefabs/OffersPrefab.h"
#include "game/prefabs/RollerPrefab.h"
#include "game/prefabs/RopeBoundaryPrefab.h"
#include "game/prefabs/SewingMachinePrefab.h"
#include "game/prefabs/UnlockPadPrefab.h"
#include "game/prefabs/UpgradePadPrefab.h"
#include "game/prefabs/WorkerSpawnerPrefab.h"

namespace game {

// Registering a name again replaces its earlier reader.
void PrefabLibrary::Register(std::string name, Reader reader) {
  _readers[std::move(name)] = std::move(reader);
}

bool PrefabLibrary::Contains(std::string_view name) const {
  return _readers.find(name) != _readers.end();
}

// The map keeps its keys sorted, so the "known" list in Read's error comes out in alphabetical
// order.
std::vector<std::string> PrefabLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, reader] : _readers) names.push_back(name);
  return names;
}

engine::Prefab PrefabLibrary::Read(const LevelDefinition::Placement& placement, int upgradesLevel,
                                   FieldErrors& errors, const LevelDefinition* level) const {
  auto it = _readers.find(placement.prefab);
  if (it == _readers.end()) {
    errors.Fail(JoinPath(placement.path, "prefab"),
                fmt::format("unknown prefab \"{}\" (known: {})", placement.prefab,
                            fmt::join(Names(), ", ")));
    return {};
  }
  FieldReader fields(errors, placement.fields, JoinPath(placement.path, "fields"));
  engine::Prefab prefab = it->second(PrefabContext{*this, placement, upgradesLevel, level}, fields);
  // Must follow the reader, since a field it has not read yet would count as unknown, and precede
  // the Ok check, so that a stray key also discards the builder.
  fields.Finish();
  if (!fields.Ok()) return {};
  return prefab;
}

namespace {

// The reader of most prefabs: the prefab reads its configured fields, and its builder
// builds them at the placement.
template <typename P>
engine::Prefab ReadThenBuild(const PrefabContext& context, FieldReader& fields) {
  typename P::Config config = P::Read(fields);
  if (!fields.Ok()) return {};
  // Config and placement are captured by value because the builder outlives this call, while
  // `context` is a temporary made in Read; capturing it by reference would dangle.
  return [config, placed = Placed::Of(context.placement, context.upgradesLevel)](
             engine::Transform* parent) { return P::Build(config, placed, parent); };
}

}  // namespace

const PrefabLibrary& PrefabLibrary::Game() {
  // Built on the first call. The two prefabs with a Reader of their own receive the whole context,
  // whereas ReadThenBuild hands P::Read the fields alone.
  static const PrefabLibrary library = [] {
    PrefabLibrary l;
    l.Register(RollerPrefab::kName, &ReadThenBuild<RollerPrefab>);
    l.Register(SewingMachinePrefab::kName, &ReadThenBuild<SewingMachinePrefab>);
    l.Register(ClothBoxPrefab::kName, &ReadThenBuild<ClothBoxPrefab>);
    l.Register(ModelPrefab::kName, &ReadThenBuild<ModelPrefab>);
    l.Register(MoneyBoxPrefab::kName, &ReadThenBuild<MoneyBoxPrefab>);
    l.Register(UnlockPadPrefab::kName, &UnlockPadPrefab::Reader);
    l.Register(UpgradePadPrefab::kName, &ReadThenBuild<UpgradePadPrefab>);
    l.Register(BossOfficePrefab::kName, &BossOfficePrefab::Reader);
    l.Register(ExitGatePrefab::kName, &ReadThenBuild<ExitGatePrefab>);
    l.Register(RopeBoundaryPrefab::kName, &ReadThenBuild<RopeBoundaryPrefab>);
    l.Register(EntrancePrefab::kName, &ReadThenBuild<EntrancePrefab>);
    l.Register(DecorationPrefab::kName, &ReadThenBuild<DecorationPrefab>);
    l.Register(WorkerSpawnerPrefab::kName, &ReadThenBuild<WorkerSpawnerPrefab>);
    l.Register(OffersPrefab::kName, &ReadThenBuild<OffersPrefab>);
    return l;
  }();
  return library;
}

}  // namespace game
