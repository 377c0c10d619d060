#include "app/tools/ExportTools.h"

#include "engine/services/JsonFileRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/boot/LevelCatalog.h"
#include "game/core/QuotedText.h"

namespace app {

namespace {

// Long enough for any real folder; a path beyond it is cut in the listing.
constexpr std::size_t kShownPathBytes = 1024;

int Report(const std::vector<game::DesignerExport::Result>& results, std::ostream& out,
           std::ostream& err) {
  for (const auto& r : results) {
    if (!r.ok) {
      err << "export failed: " << r.error << '\n';
      return 1;
    }
    // The folder came from the command line: quoted, so no byte of it reaches the
    // terminal raw.
    out << game::QuotedText(r.file.string(), kShownPathBytes) << '\n';
  }
  return 0;
}

// The remote values an export applies; an unreadable file is logged and counts as none,
// as at game start.
engine::RemoteConfig RemoteValues(const std::filesystem::path& file) {
  if (file.empty()) return engine::RemoteConfig();
  return engine::RemoteConfig(std::make_shared<engine::JsonFileRemoteConfig>(file));
}

}  // namespace

int ExportBalance(const std::filesystem::path& outDir, std::ostream& out, std::ostream& err,
                  const std::filesystem::path& contentDir,
                  const std::filesystem::path& remoteConfig) {
  const auto loaded = game::BalanceFile::Load(game::BalanceFile::PathIn(contentDir));
  if (!loaded.values) {
    err << loaded.error << '\n';
    return 1;
  }
  // The managers serve here as plain holders of the values: no world runs, so nothing is
  // awoken or started; the remote values are read in as the first run reads them, against
  // the pads of the levels as the game has them (a remote price table that leaves one
  // unpriced is not taken there either).
  std::vector<std::string> levelErrors;
  const auto levels = game::LevelCatalog::Load(contentDir, levelErrors);
  if (!levels) {
    for (const auto& e : levelErrors) err << e << '\n';
    return 1;
  }
  game::GameDataManager data(*loaded.values);
  data.pricedPads = levels->PricedPads();
  data.ReadRemoteConfigs(RemoteValues(remoteConfig));
  return Report(data.ExportAll(outDir), out, err);
}

int ExportUpgrades(const std::filesystem::path& outDir, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& contentDir,
                   const std::filesystem::path& remoteConfig) {
  auto loaded = game::UpgradeSetFile::LoadFolder(game::UpgradeSetFile::FolderIn(contentDir));
  if (!loaded.sets) {
    err << loaded.error << '\n';
    return 1;
  }
  game::GameUpgradesManager upgrades;
  upgrades.levelsAndUpgrades = std::move(*loaded.sets);
  upgrades.ReadRemoteUpgradeData(RemoteValues(remoteConfig), true);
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
