// Designer exports from the command line:
//   threadline export balance --out DIR    every balance table, offer setting and the
//                                          level reward text, as GameDataManager holds them
//   threadline export upgrades --out DIR   the remote upgrade data of levels 1 to 3, filled
//                                          from the configured upgrade sets
// Each writes numbered files (RopeCosts1.txt, RopeCosts2.txt ...) into DIR, lists them on
// `out`, and reports a bad content file or a failed write on `err`. With a remote
// configuration file (--remote-config) its values replace the configured ones first, as
// they do when the game starts, so the export shows what a player with it would get.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/ContentDir.h"

namespace app {

// 0 when every file was written; 1 otherwise.
// `remoteConfig`: a JSON file of remote values, or empty for none.
int ExportBalance(const std::filesystem::path& outDir, std::ostream& out, std::ostream& err,
                  const std::filesystem::path& contentDir = DefaultContentDir(),
                  const std::filesystem::path& remoteConfig = {});
int ExportUpgrades(const std::filesystem::path& outDir, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& contentDir = DefaultContentDir(),
                   const std::filesystem::path& remoteConfig = {});

}  // namespace app
