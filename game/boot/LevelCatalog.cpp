/*
 * Reads the order of play and each level file it names into one catalog, then derives from the
 * placed objects what the balance tables must cover. Load comes first: it checks the list, reads
 * the files, and returns a catalog only when it added no error. The two const checks then walk the
 * loaded definitions, gather the unlock pads or the boss missions, and hand them to the balance
 * checks. Messages pile up in the caller's `errors`, so one start can report many faults.
 */
#include "game/boot/LevelCatalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "game/boot/LevelLoader.h"
#include "game/content/JsonReader.h"
#include "game/flow/LevelManagerBase.h"
#include "game/prefabs/BossOfficePrefab.h"
#include "game/prefabs/EntrancePrefab.h"
#include "game/prefabs/ExitGatePrefab.h"
#include "game/prefabs/UnlockPadPrefab.h"

namespace game {

std::vector<LevelOrderIndex> LevelCatalog::LevelOrder() const {
  std::vector<LevelOrderIndex> order;
  for (const auto& e : levels) order.push_back(e.index);
  return order;
}

// The pointer goes into `levels`, so it holds only while this catalog lives and its list is
// unchanged. An unknown id gives nullptr.
const LevelCatalog::Entry* LevelCatalog::Find(int levelID) const {
  for (const auto& e : levels)
    if (e.index.LevelID == levelID) return &e;
  return nullptr;
}

std::vector<PricedPad> LevelCatalog::PricedPads() const {
  std::vector<PricedPad> pads;
  for (const Entry& e : levels) {
    const LevelDefinition& level = e.definition;
    for (const auto& placement : level.objects) {
      if (placement.prefab != UnlockPadPrefab::kName) continue;
      // The placements were read at load: both names are there and known.
      const auto type = placement.fields.find("unlockType");
      const auto name = placement.fields.find("objectName");
      if (type == placement.fields.end() || !type->is_string() || name == placement.fields.end() ||
          !name->is_string())
        continue;
      const auto unlockType = EnumFromName<Enums::UnlockType>(type->get<std::string>());
      const auto objectName = EnumFromName<Enums::ObjectName>(name->get<std::string>());
      if (!unlockType || !objectName) continue;
      // Prices go by the level's upgradesLevel, not its LevelID, so two levels sharing an
      // upgradesLevel look in the same tables.
      pads.push_back({*unlockType, *objectName, level.upgradesLevel,
                      fmt::format("{}: {}", level.file, placement.path)});
    }
  }
  return pads;
}

bool LevelCatalog::PricesEveryPad(const BalanceValues& balance, const std::string& balanceFile,
                                  std::vector<std::string>& errors) const {
  // Collects into a list of its own, so the result speaks for this check alone, even when `errors`
  // already holds messages.
  FieldErrors f(balanceFile);
  CheckPadPrices(balance, PricedPads(), f);
  // In the balance file's style: "<file>: field <table>: <why>".
  for (const FieldError& e : f.Errors())
    errors.push_back(fmt::format("{}: field {}: {}", balanceFile, e.field, e.why));
  return f.Ok();
}

std::vector<BossDemandNeed> LevelCatalog::BossDemandNeeds() const {
  std::vector<BossDemandNeed> needs;
  for (const Entry& e : levels) {
    const LevelDefinition& level = e.definition;
    for (const auto& placement : level.objects) {
      if (placement.prefab != BossOfficePrefab::kName) continue;
      const auto missions = placement.fields.find("missions");
      // An office without missions needs no demand amounts and is left out.
      if (missions == placement.fields.end() || !missions->is_array() || missions->empty())
        continue;
      // Only the number of missions counts: an office with 3 missions on upgradesLevel 2 becomes
      // the need {2, 3, path}.
      needs.push_back({level.upgradesLevel, static_cast<int>(missions->size()),
                       fmt::format("{}: {}.fields.missions", level.file, placement.path)});
    }
  }
  return needs;
}

bool LevelCatalog::DemandsEveryMission(const BalanceValues& balance, const std::string& balanceFile,
                                       std::vector<std::string>& errors) const {
  FieldErrors f(balanceFile);
  CheckBossDemands(balance, BossDemandNeeds(), f);
  // The reported paths start inside the demand table, so its name is put in front here; the pad
  // check's paths already begin with their table.
  for (const FieldError& e : f.Errors())
    errors.push_back(fmt::format("{}: field levelManagerDemandAmountsEntriesHolder.{}: {}",
                                 balanceFile, e.field, e.why));
  return f.Ok();
}

namespace {

// What a level needs to be played through: customers come in by an entrance, stages open
// its areas one after the other, and the exit gate ends it.
void CheckPlayable(const LevelDefinition& level, std::vector<std::string>& errors) {
  // Writes straight into the caller's list and returns nothing; Load notices a failure by the list
  // having grown.
  FieldErrors f(level.file, errors);
  const auto places = [&](std::string_view prefab) {
    return std::any_of(level.objects.begin(), level.objects.end(),
                       [&](const auto& placement) { return placement.prefab == prefab; });
  };
  if (!places(EntrancePrefab::kName))
    f.Fail("objects", "no Entrance: customers would have no way into the shop");
  if (!places(ExitGatePrefab::kName)) f.Fail("objects", "no ExitGate: the level could never end");
  if (level.areaOpen.empty())
    f.Fail("areaOpen", "no stages: a level opens in stages, the exit gate in the last one");
}

}  // namespace

std::optional<LevelCatalog> LevelCatalog::Load(const std::filesystem::path& contentDir,
                                               std::vector<std::string>& errors) {
  const std::filesystem::path folder = contentDir / "levels";
  const std::string file = (folder / "levels.json").string();
  std::string error;
  auto root = ReadJsonFile(file, error);
  if (!root) {
    errors.push_back(error);
    return std::nullopt;
  }
  // The list may arrive with messages from earlier checks, so success is judged by growth, not by
  // emptiness.
  const std::size_t before = errors.size();
  FieldErrors f(file, errors);
  LevelCatalog catalog;
  FieldReader r(f, *root, "");
  r.Field("useWithScenes", catalog.useWithScenes);
  r.Field("returnToStartWhenGameFinished", catalog.returnToStartWhenGameFinished);
  r.Field("excludedLevelIDsAfterGameFinished", catalog.excludedLevelIDsAfterGameFinished);
  std::set<int> seen;
  if (r.Required("levels", catalog.levels)) {
    if (catalog.levels.empty()) r.Fail("levels", "needs at least one level");
    for (std::size_t i = 0; i < catalog.levels.size(); ++i) {
      const Entry& e = catalog.levels[i];
      const std::string p = IndexPath("levels", i);
      if (e.index.LevelID < LevelManagerBase::kFirstLevelBuildIndex)
        f.Fail(JoinPath(p, "LevelID"), "level identities are scene build indices and start at 2");
      // With ids 2, 3, 2 the third insert fails and that entry is reported; Find would only ever
      // reach the first of the two.
      if (!seen.insert(e.index.LevelID).second) f.Fail(JoinPath(p, "LevelID"), "used twice");
      // A bare file name inside content/levels/: the catalog cannot point elsewhere.
      const std::filesystem::path name(e.file);
      if (e.file.empty() || name.has_parent_path() || name.filename() != name || e.file == "." ||
          e.file == "..")
        f.Fail(JoinPath(p, "file"), "expected a file name inside content/levels/");
    }
  }
  r.Finish();
  // Stops before any level file is opened, since the names joined to the folder below must have
  // passed the check above.
  if (errors.size() != before) return std::nullopt;
  for (auto& e : catalog.levels) {
    auto definition = ReadLevelFile((folder / e.file).string(), errors);
    // Every placed prefab is read now too, so a bad field stops the boot, not the level.
    if (!definition) continue;
    // Has to run before the definition is moved into its entry. A fault here does not skip the
    // loader's check, so both sets of messages appear together.
    CheckPlayable(*definition, errors);
    if (LevelLoader::Check(*definition, errors)) e.definition = std::move(*definition);
  }
  // A level that failed has left its entry with an empty definition, so one bad level discards the
  // whole catalog.
  if (errors.size() != before) return std::nullopt;
  return catalog;
}

}  // namespace game
