/*
 * Puts a game run together from its options. Boot opens the data store, then loads and checks the
 * balance, the upgrade sets and the level catalog, and gives up with the reason on stderr before a
 * scene is registered if one of them fails. It then fills a BootSceneSetup with services and
 * content, registers one scene per level and opens the boot scene. The level scenes are built when
 * their callbacks run, from a catalog they share, and a build failure travels back through the
 * string that LevelFailure reads.
 */
#include "app/GameSetup.h"

#include <fmt/format.h>

#include <iostream>
#include <random>

#include "app/DataStore.h"
#include "app/tools/ExportTools.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Haptics.h"
#include "engine/services/HostDeviceInfo.h"
#include "engine/services/JsonFileRemoteConfig.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/services/JsonLinesAttribution.h"
#include "engine/services/JsonLinesEventAnalytics.h"
#include "engine/services/LoggedInAppReview.h"
#include "engine/services/Services.h"
#include "game/balance/BalanceFile.h"
#include "game/balance/UpgradeSetFile.h"
#include "game/boot/BootScene.h"
#include "game/boot/LevelCatalog.h"
#include "game/boot/LevelLoader.h"
#include "game/core/QuotedText.h"
#include "game/flow/LevelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/Tundrel.h"

namespace app {

engine::SimulatedAdNetwork::Settings AdNetworkSettings(const RunOptions& options) {
  constexpr float kWindowVideoSeconds = 5.0f;
  engine::SimulatedAdNetwork::Settings s;
  // Fills mode and fillRate together; a text given to --ads has already passed this same parser in
  // CheckAds.
  engine::SimulatedAdNetwork::ParseMode(options.ads, s.mode, s.fillRate);
  // A negative adSeconds stands for no --ad-seconds, so an explicit 0 counts: --ad-seconds 0 in
  // the window gives 0 s, no option gives 5 s there and 0 s headless.
  s.videoSeconds = options.adSeconds >= 0.0f ? options.adSeconds
                   : options.headless        ? 0.0f
                                             : kWindowVideoSeconds;
  s.autoClose = options.headless || options.autoplay;
  // Folds the 64-bit seed into 32 bits so that its upper half counts too: 0x0000000100000002 gives
  // 2 ^ 1 = 3, and a seed below 2^32 stays as it is.
  if (options.seedGiven || options.headless)
    s.seed = static_cast<std::uint32_t>(options.seed ^ (options.seed >> 32));
  else
    s.seed = std::random_device{}();
  return s;
}

GameSetup::GameSetup(RunOptions options, std::shared_ptr<engine::Haptics> haptics,
                     std::shared_ptr<engine::InAppReview> review)
    : _options(std::move(options)), _haptics(std::move(haptics)), _review(std::move(review)) {}

bool GameSetup::Boot(engine::World& world) {
  _dataDir = _options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(_options.dataDir);
  // Comes first: it creates and locks the folder that the analytics and attribution files below
  // are placed in.
  auto store = OpenDataStore(_dataDir);
  if (!store.Ok()) {
    std::cerr << "threadline: " << store.ErrorMessage() << "\n";
    return false;
  }
  game::BootSceneSetup boot;
  boot.services.keyValueStore = std::shared_ptr<engine::KeyValueStore>(std::move(*store));

  const std::filesystem::path content = _options.contentDir.empty()
                                            ? DefaultContentDir()
                                            : std::filesystem::path(_options.contentDir);
  auto balance = game::BalanceFile::Load(game::BalanceFile::PathIn(content));
  if (!balance.values) {
    std::cerr << "threadline: " << balance.error << "\n";
    return false;
  }
  auto upgradeSets = game::UpgradeSetFile::LoadFolder(game::UpgradeSetFile::FolderIn(content));
  if (!upgradeSets.sets) {
    std::cerr << "threadline: " << upgradeSets.error << "\n";
    return false;
  }

  std::vector<std::string> levelErrors;
  auto catalog = game::LevelCatalog::Load(content, levelErrors);
  // The balance prices every pad the levels place, or no level could be built.
  if (catalog) {
    catalog->PricesEveryPad(*balance.values, game::BalanceFile::PathIn(content).string(),
                            levelErrors);
    // And gives every boss office's missions their targets.
    catalog->DemandsEveryMission(*balance.values, game::BalanceFile::PathIn(content).string(),
                                 levelErrors);
  }
  // Loading and the two checks add to one list, so a single run shows the problems of all three.
  if (!levelErrors.empty()) {
    for (const auto& e : levelErrors) std::cerr << "threadline: " << e << "\n";
    return false;
  }

  if (!_options.remoteConfig.empty())
    boot.services.remoteConfig =
        std::make_shared<engine::JsonFileRemoteConfig>(_options.remoteConfig);
  boot.services.analytics = std::make_shared<engine::JsonLinesAnalyticsSink>(
      _dataDir / engine::JsonLinesAnalyticsSink::kFileName, engine::JsonLinesAnalyticsSink::Clock(),
      game::Tundrel::kLogName);
  boot.services.eventAnalytics = std::make_shared<engine::JsonLinesEventAnalytics>(
      _dataDir / engine::JsonLinesEventAnalytics::kFileName);
  boot.services.attribution = std::make_shared<engine::JsonLinesAttribution>(
      _dataDir / engine::JsonLinesAttribution::kFileName);
  boot.services.review = _review ? _review : std::make_shared<engine::LoggedInAppReview>();
  boot.services.haptics = _haptics;
  boot.services.adMediation =
      std::make_shared<engine::SimulatedAdNetwork>(AdNetworkSettings(_options));
  boot.services.deviceInfo = _deviceInfo ? _deviceInfo : std::make_shared<engine::HostDeviceInfo>();

  // Only a given seed or a headless run seeds the generator; it happens before the boot scene
  // opens, so that what the scene draws can be repeated.
  if (_options.seedGiven || _options.headless) engine::Random::InitState(_options.seed);
  // Shared with the scene callbacks below, which may run after Boot has returned and still need
  // the catalog.
  auto levels = std::make_shared<game::LevelCatalog>(std::move(*catalog));
  for (const auto& entry : levels->levels) {
    world.Scenes().Register(
        entry.index.LevelID, entry.index.LevelName,
        [levels, id = entry.index.LevelID, failure = _levelFailure](engine::Scene&) {
          const game::LevelCatalog::Entry& level = *levels->Find(id);
          std::vector<std::string> errors;
          if (game::LevelLoader::Build(level.definition, &errors)) return;
          *failure =
              fmt::format("{} could not be built: {}", game::QuotedText(level.definition.name),
                          errors.empty() ? std::string("see the log") : errors.front());
          // The message carries the first error and counts the rest: three errors end in "(and 2
          // more in the log)".
          if (errors.size() > 1)
            *failure += fmt::format(" (and {} more in the log)", errors.size() - 1);
        });
  }
  // Moved out only now, after the catalog checks above have read it.
  boot.balance = std::move(*balance.values);
  boot.pricedPads = levels->PricedPads();
  boot.bossDemandNeeds = levels->BossDemandNeeds();
  boot.upgradeSets = std::move(*upgradeSets.sets);
  boot.levelOrder = levels->LevelOrder();
  boot.useWithScenes = levels->useWithScenes;
  boot.returnToStartWhenGameFinished = levels->returnToStartWhenGameFinished;
  boot.excludedLevelIDsAfterGameFinished = levels->excludedLevelIDsAfterGameFinished;
  boot.isDebugBuild = _options.debug;
  return game::BootScene::Open(world, std::move(boot));
}

std::string GameSetup::SummarySuffix(engine::World&) const {
  std::string out;
  // Each part is left out while its manager does not exist, so the result may be empty.
  if (auto* levels = game::LevelManager::Instance())
    out += fmt::format(" level={}", levels->CurrentLevelID());
  if (auto* save = game::SaveManager::Instance())
    out += fmt::format(" levelCounter={} money={}", save->state.levelCounter,
                       save->state.currentCurrencyAmount);
  return out;
}

}  // namespace app
