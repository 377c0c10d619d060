/*
 * Overlays remotely delivered price and value lists on the configured upgrade sets, and looks
 * upgrades up by level and by type. On start, each remote text is parsed into its level's holder;
 * the entries are then matched by type name against that level's set, and worker upgrades must
 * pass range checks before their lists are applied. Upgrades are held by shared pointer, so a
 * change made here also shows through a current set chosen earlier. The designer exports use the
 * same three holders, so filling them for export replaces any remote data kept there.
 */
#include "game/balance/GameUpgradesManager.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/balance/GameDataManager.h"

namespace game {

namespace {

// The workers' limits: five placed in a level, at most so many clothes on a stack (its slots),
// and a walking speed an agent keeps up with.
constexpr float kMaxWorkersPlusOne = 6.0f;
constexpr float kMaxWorkerCapacity = 300.0f;
constexpr float kMaxWorkerSpeed = 40.0f;

// Reads the remote holder entry by entry, so one bad entry does not cost the others.
bool ParseRemoteHolder(const std::string& key, const std::string& text,
                       UpgradeTypeUpgradeDataEntriesHolder& out) {
  JsonParseResult parsed = ParseJson(text);
  if (!parsed.value) {
    engine::Log::Warn("GameUpgradesManager: remote \"{}\" ignored, {}", key,
                      parsed.error.Describe());
    return false;
  }
  const nlohmann::json& root = *parsed.value;
  if (!root.is_object()) {
    engine::Log::Warn("GameUpgradesManager: remote \"{}\" ignored, expected an object, got {}", key,
                      DescribeJson(root));
    return false;
  }
  // Entries collect in a local holder that is moved into `out` as the last step, so a false return
  // leaves the caller's holder as it was.
  UpgradeTypeUpgradeDataEntriesHolder holder;
  const auto entries = root.find("UpgradeDataEntries");
  if (entries != root.end() && !entries->is_array()) {
    engine::Log::Warn(
        "GameUpgradesManager: remote \"{}\" ignored, UpgradeDataEntries: expected an array, got "
        "{}",
        key, DescribeJson(*entries));
    return false;
  }
  // An object without UpgradeDataEntries is accepted and yields an empty holder, which still
  // replaces the old one.
  if (entries != root.end()) {
    for (std::size_t i = 0; i < entries->size(); ++i) {
      UpgradeTypeUpgradeDataEntry entry;
      // A new collector per entry keeps one entry's error from counting against the next. The
      // index in the path is the position in the remote array, which can differ from the position
      // in the holder once an entry has been skipped.
      FieldErrors errors("", ErrorMode::StopAtFirst);
      if (!ReadValue((*entries)[i], IndexPath("UpgradeDataEntries", i), errors, JsonReadOptions{},
                     entry)) {
        engine::Log::Warn("GameUpgradesManager: remote \"{}\": entry skipped, {}", key,
                          errors.First());
        continue;
      }
      holder.UpgradeDataEntries.push_back(std::move(entry));
    }
  }
  out = std::move(holder);
  return true;
}

// Why remote lists for one of the workers' upgrades cannot be played with, or nothing when they
// can: a worker is hired, loaded and walks by these numbers, and the HR room has five workers.
std::optional<std::string> WhyWorkerDataDoesNotFit(UpgradeType type, const UpgradeData& data,
                                                   const Upgrade& configured) {
  if (type != UpgradeType::WorkerHire && !IsWorkerCapacityOrSpeed(type)) return std::nullopt;
  const auto& values = data.upgradeValues;
  if (values.empty()) return "upgradeValues is empty";
  // The first value is level 0 and needs no purchase, so four values give a top level of 3 and
  // need three prices; two are refused, extra ones are let through. The empty check has to come
  // first, because size() - 1 would wrap around on an empty list.
  const std::size_t top = values.size() - 1;
  if (data.upgradeCosts.size() < top)
    return fmt::format("upgradeCosts has {} prices for {} levels to buy", data.upgradeCosts.size(),
                       top);
  if (configured.startingLevel > static_cast<int>(top))
    return fmt::format("its starting level {} is past the top level {}", configured.startingLevel,
                       top);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float v = values[i];
    // NaN compares false with every number, so it would slip through the range tests below if it
    // were not caught first.
    if (!std::isfinite(v)) return fmt::format("upgradeValues[{}] is not a number", i);
    if (type == UpgradeType::WorkerHire && (v < 0.0f || v >= kMaxWorkersPlusOne))
      return fmt::format("upgradeValues[{}] hires {} workers: 0 to {}", i, v,
                         kMaxWorkersPlusOne - 1);
    if (type == UpgradeType::WorkerCapacity && (v < 1.0f || v > kMaxWorkerCapacity))
      return fmt::format("upgradeValues[{}] carries {} clothes: 1 to {}", i, v, kMaxWorkerCapacity);
    if (type == UpgradeType::WorkerSpeed && (v <= 0.0f || v > kMaxWorkerSpeed))
      return fmt::format("upgradeValues[{}] is a speed of {}: above 0, at most {}", i, v,
                         kMaxWorkerSpeed);
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<Upgrade> GameUpgradesManager::GetUpgradeByUpgradeType(
    UpgradeType upgradeType) const {
  if (!_currentLevelUpgrades) return nullptr;
  for (const auto& u : *_currentLevelUpgrades)
    if (u && u->upgradeType == upgradeType) return u;
  return nullptr;
}

std::optional<std::vector<std::shared_ptr<Upgrade>>> GameUpgradesManager::GetUpgradesByLevel(
    int level) const {
  // The returned list is a copy, but its pointers lead to the same Upgrade objects as the
  // configured set.
  for (const auto& entry : levelsAndUpgrades)
    if (entry.Level == level) return entry.Upgrades;
  return std::nullopt;
}

void GameUpgradesManager::SetLevelUpgrades(int level) {
  // The number is stored even when no set is found, so CurrentLevel() can name a level for which
  // CurrentLevelUpgrades() holds nothing.
  _currentLevel = level;
  _currentLevelUpgrades = GetUpgradesByLevel(level);
  if (!_currentLevelUpgrades)
    engine::Log::Error("GameUpgradesManager: no upgrade set for level {}", level);
}

UpgradeTypeUpgradeDataEntriesHolder* GameUpgradesManager::UpgradesDataOfLevel(int level) {
  switch (level) {
    case 1:
      return &level1UpgradesData;
    case 2:
      return &level2UpgradesData;
    case 3:
      return &level3UpgradesData;
    default:
      return nullptr;
  }
}

void GameUpgradesManager::Start() {
  const GameDataManager* data = GameDataManager::instance();
  // Without a GameDataManager the flag is false and the remote values stay unread.
  ReadRemoteUpgradeData(engine::Services::Current().Remote(), data && data->useRemoteConfigs);
}

void GameUpgradesManager::ReadRemoteUpgradeData(const engine::RemoteConfig& remote,
                                                bool useRemoteConfigs) {
  if (!useRemoteConfigs) return;
  for (int n = 1; n <= 3; ++n) {
    const std::string key = fmt::format("level{}_upgrades_data", n);
    const std::string text = remote.Get(key);
    if (text.empty()) continue;
    // The loop runs over exactly the numbers for which UpgradesDataOfLevel returns a holder, so
    // the dereference never meets null; extend both together.
    UpgradeTypeUpgradeDataEntriesHolder& holder = *UpgradesDataOfLevel(n);
    if (!ParseRemoteHolder(key, text, holder)) continue;

    const LevelUpgradesEntry* set = nullptr;
    for (const auto& entry : levelsAndUpgrades) {
      if (entry.Level == n) {
        set = &entry;
        break;
      }
    }
    // The holder has already been replaced here, so a level without a set still keeps its remote
    // data, with no upgrade to apply it to.
    if (!set) continue;

    // Entries are applied in order. When two name the same type, both go to the first upgrade of
    // that type in the set, the later one last.
    for (const auto& data : holder.UpgradeDataEntries) {
      const auto type = EnumFromName<UpgradeType>(data.UpgradeType);
      if (!type) {
        engine::Log::Warn("GameUpgradesManager: remote \"{}\": \"{}\" is no upgrade type, skipped",
                          key, data.UpgradeType);
        continue;
      }
      for (const auto& upgrade : set->Upgrades) {
        if (upgrade && upgrade->upgradeType == *type) {
          // A refusal leaves the upgrade untouched, but the refused entry stays in the holder.
          if (const auto why = WhyWorkerDataDoesNotFit(*type, data.UpgradeData, *upgrade)) {
            engine::Log::Warn("GameUpgradesManager: remote \"{}\": {} keeps its built-in lists, {}",
                              key, data.UpgradeType, *why);
            break;
          }
          upgrade->InitializeWithUpgradeData(data.UpgradeData);
          break;
        }
      }
    }
  }
}

void GameUpgradesManager::FillExportHoldersFromConfiguredSets() {
  for (int n = 1; n <= 3; ++n) {
    UpgradeTypeUpgradeDataEntriesHolder holder;
    if (auto upgrades = GetUpgradesByLevel(n)) {
      for (const auto& u : *upgrades) {
        if (!u || u->ignoreRemoteConfig) continue;
        holder.UpgradeDataEntries.push_back(
            {std::string(EnumName(u->upgradeType)), u->ToUpgradeData()});
      }
    }
    *UpgradesDataOfLevel(n) = std::move(holder);
  }
}

// Writes the holder as it stands, so FillExportHoldersFromConfiguredSets must run first if the
// configured lists are wanted; otherwise the file gets whatever the holder last received, such as
// remote data.
GameUpgradesManager::ExportResult GameUpgradesManager::ExportLevel1UpgradeDataAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "Level1UpgradeData", ToPrettyJson(level1UpgradesData));
}

GameUpgradesManager::ExportResult GameUpgradesManager::ExportLevel2UpgradeDataAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "Level2UpgradeData", ToPrettyJson(level2UpgradesData));
}

GameUpgradesManager::ExportResult GameUpgradesManager::ExportLevel3UpgradeDataAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "Level3UpgradeData", ToPrettyJson(level3UpgradesData));
}

}  // namespace game
