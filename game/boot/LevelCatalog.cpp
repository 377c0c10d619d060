#include "game/boot/LevelCatalog.h"

#include <set>

#include "game/boot/LevelLoader.h"
#include "game/content/JsonReader.h"
#include "game/flow/LevelManagerBase.h"

namespace game {

std::vector<LevelOrderIndex> LevelCatalog::LevelOrder() const {
  std::vector<LevelOrderIndex> order;
  for (const auto& e : levels) order.push_back(e.index);
  return order;
}

const LevelCatalog::Entry* LevelCatalog::Find(int levelID) const {
  for (const auto& e : levels)
    if (e.index.LevelID == levelID) return &e;
  return nullptr;
}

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
      if (!seen.insert(e.index.LevelID).second) f.Fail(JoinPath(p, "LevelID"), "used twice");
      // A bare file name inside content/levels/: the catalog cannot point elsewhere.
      const std::filesystem::path name(e.file);
      if (e.file.empty() || name.has_parent_path() || name.filename() != name || e.file == "." ||
          e.file == "..")
        f.Fail(JoinPath(p, "file"), "expected a file name inside content/levels/");
    }
  }
  r.Finish();
  if (errors.size() != before) return std::nullopt;
  for (auto& e : catalog.levels) {
    auto definition = ReadLevelFile((folder / e.file).string(), errors);
    // Every placed prefab is read now too, so a bad field stops the boot, not the level.
    if (definition && LevelLoader::Check(*definition, errors))
      e.definition = std::move(*definition);
  }
  if (errors.size() != before) return std::nullopt;
  return catalog;
}

}  // namespace game
