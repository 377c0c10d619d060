#include "app/tools/ExportTools.h"

#include "BuildConfig.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/UpgradeSetFile.h"

namespace app {

namespace {

int Report(const std::vector<game::DesignerExport::Result>& results, std::ostream& out,
           std::ostream& err) {
  for (const auto& r : results) {
    if (!r.ok) {
      err << "export failed: " << r.error << '\n';
      return 1;
    }
    out << r.file.string() << '\n';
  }
  return 0;
}

}  // namespace

std::filesystem::path DefaultContentDir() {
  return std::filesystem::path(threadline::build::kSourceDir) / "content";
}

int ExportBalance(const std::filesystem::path& outDir, std::ostream& out, std::ostream& err,
                  const std::filesystem::path& contentDir) {
  const auto loaded = game::BalanceFile::Load(game::BalanceFile::PathIn(contentDir));
  if (!loaded.values) {
    err << loaded.error << '\n';
    return 1;
  }
  // The managers serve here as plain holders of the configured values: no world runs, so
  // nothing is awoken or started and no remote value is read.
  const game::GameDataManager data(*loaded.values);
  return Report(data.ExportAll(outDir), out, err);
}

int ExportUpgrades(const std::filesystem::path& outDir, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& contentDir) {
  auto loaded = game::UpgradeSetFile::LoadFolder(game::UpgradeSetFile::FolderIn(contentDir));
  if (!loaded.sets) {
    err << loaded.error << '\n';
    return 1;
  }
  game::GameUpgradesManager upgrades;
  upgrades.levelsAndUpgrades = std::move(*loaded.sets);
  upgrades.FillExportHoldersFromConfiguredSets();

  std::vector<game::DesignerExport::Result> results;
  for (auto e : {&game::GameUpgradesManager::ExportLevel1UpgradeDataAsJson,
                 &game::GameUpgradesManager::ExportLevel2UpgradeDataAsJson,
                 &game::GameUpgradesManager::ExportLevel3UpgradeDataAsJson}) {
    results.push_back((upgrades.*e)(outDir));
    if (!results.back().ok) break;
  }
  return Report(results, out, err);
}

}  // namespace app
