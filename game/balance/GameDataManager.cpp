/*
 * Keeps the balance numbers in _values and the ad pacing in an object shared with other holders,
 * and serves lookups and exports from them. Awake settles which copy is the instance, then Start
 * lets ReadRemoteConfigs overlay the remote values. Tables are parsed and, for offers, prices and
 * demands, checked on a copy that is moved in only when it passes, so a refused key does not
 * disturb the others. Configure, pricedPads and bossDemandNeeds have to be set before Start,
 * because the remote tables are judged against those lists during that one pass.
 */
#include "game/balance/GameDataManager.h"

#include <type_traits>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "game/balance/LevelRewardText.h"

namespace game {

namespace {

// Replaces `value` with the record parsed from the remote text, or keeps it and says why.
template <typename T>
void ReadRemoteRecord(const engine::RemoteConfig& remote, const char* key, T& value) {
  const std::string text = remote.Get(key);
  // An empty text counts as "no remote value", so it leaves quietly without a warning.
  if (text.empty()) return;
  const std::string why = ParseJsonRecord(text, JsonReadOptions{}, value);
  if (!why.empty())
    engine::Log::Warn("GameDataManager: remote \"{}\" ignored, keeping the configured value: {}",
                      key, why);
}

// What makes a remote offer table unusable, or nothing: a threshold below 1, a clock, a
// withdrawal or a power-up of 0 seconds or less, a multiplier below 1.
std::string OfferProblem(int threshold,
                         std::initializer_list<std::pair<const char*, float>> times) {
  // The threshold is tested before the times and the first problem ends the check, so the log line
  // names one field even when several are out of range.
  if (threshold < 1) return fmt::format("unlockAmountNeedForOffer {} is below 1", threshold);
  // The negated comparison also refuses NaN, for which `seconds > 0` is false: 0.5 passes, while
  // 0, -5 and NaN are reported.
  for (const auto& [name, seconds] : times)
    if (!(seconds > 0.0f)) return fmt::format("{} {} is not above 0 seconds", name, seconds);
  // An empty text means the table is usable; ReadRemoteOffer takes the table on exactly that
  // answer.
  return {};
}
// ReadRemoteOffer picks the overload by its record type, so a new offer record needs one of its
// own here. The names handed over are the record's field names, which lets the log line point at
// the field to correct.
std::string OfferProblem(const ModelPowerUpDataEntry& e) {
  return OfferProblem(e.unlockAmountNeedForOffer,
                      {{"durationNeedForNextOffer", e.durationNeedForNextOffer},
                       {"offerWithdrawnDuration", e.offerWithdrawnDuration},
                       {"powerUpDuration", e.powerUpDuration}});
}
std::string OfferProblem(const OneMachineBrandOfferDataEntry& e) {
  return OfferProblem(e.unlockAmountNeedForOffer,
                      {{"durationNeedForNextOffer", e.durationNeedForNextOffer},
                       {"offerWithdrawnDuration", e.offerWithdrawnDuration},
                       {"powerUpDuration", e.powerUpDuration}});
}
std::string OfferProblem(const YarnPowerUpDataEntry& e) {
  // The multiplier is tested ahead of the shared checks: a table with a multiplier of 0 and a
  // threshold of 0 is reported for its multiplier. A multiplier of exactly 1 passes.
  if (e.yarnValueMultiplier < 1)
    return fmt::format("yarnValueMultiplier {} is below 1", e.yarnValueMultiplier);
  return OfferProblem(e.unlockAmountNeedForOffer,
                      {{"durationNeedForNextOffer", e.durationNeedForNextOffer},
                       {"offerWithdrawnDuration", e.offerWithdrawnDuration},
                       {"powerUpDuration", e.powerUpDuration}});
}
std::string OfferProblem(const YarnInfiniteDataEntry& e) {
  // No threshold is tested for this record: the constant 1 always satisfies the shared check, so
  // only the two times can refuse the table.
  return OfferProblem(1, {{"durationNeedForNextOffer", e.durationNeedForNextOffer},
                          {"offerWithdrawnDuration", e.offerWithdrawnDuration}});
}
std::string OfferProblem(const ShopEventDataEntry& e) {
  // Only the offer clock and the power-up time are tested for this record; no withdrawal time is
  // passed on.
  return OfferProblem(e.unlockAmountNeedForOffer,
                      {{"durationNeedForNextOffer", e.durationNeedForNextOffer},
                       {"powerUpDuration", e.powerUpDuration}});
}
std::string OfferProblem(const AllMachinesBrandOfferDataEntry& e) {
  return OfferProblem(e.unlockAmountNeedForOffer,
                      {{"durationNeedForNextOffer", e.durationNeedForNextOffer},
                       {"powerUpDuration", e.powerUpDuration}});
}

// A remote offer table replaces the configured one only whole and in range; otherwise the
// configured table stays for this key alone, with one line naming the key.
template <typename T>
void ReadRemoteOffer(const engine::RemoteConfig& remote, const char* key, T& value) {
  const std::string text = remote.Get(key);
  if (text.empty()) return;
  // Parsing and checking work on a copy. A table that parses well but has, say, a powerUpDuration
  // of 0 is therefore dropped without `value` ever having held it.
  T candidate = value;
  std::string why = ParseJsonRecord(text, JsonReadOptions{}, candidate);
  // The range check runs only after a clean parse, since the fields of a failed parse mean
  // nothing; the parse error is then the reason that gets logged.
  if (why.empty()) why = OfferProblem(candidate);
  if (why.empty())
    value = candidate;
  else
    engine::Log::Warn("GameDataManager: remote \"{}\" ignored, keeping the configured value: {}",
                      key, why);
}

// Pacing values beyond these are a slip of the remote configuration (a day for a gap,
// ten thousand levels), not a design.
constexpr double kLongestPacingSeconds = 24.0 * 60.0 * 60.0;
// The limit itself is still accepted: 10000 passes and 10001 is refused.
constexpr int kHighestPacingLevel = 10000;

// Whether a remote value of 0 seconds is a setting: a gap of 0 between ads is one the
// publisher may choose; a duration of 0 is not.
enum class Zero { Refused, Allowed };

// A remote gap or duration in seconds: positive (or 0 where allowed) and at most a day, or
// the current value stays, with a line naming the key.
template <typename T>
T ReadRemoteDuration(const engine::RemoteConfig& remote, const char* key, T current,
                     Zero zero = Zero::Refused) {
  // A whole-number setting reads as one (a fraction is the wrong kind, logged as such).
  T value;
  // Resolved at compile time from the type of `current`, so the value comes back in the setting's
  // own type and no fraction is silently cut off by a conversion.
  if constexpr (std::is_integral_v<T>)
    value = remote.GetInt(key, current);
  else
    value = remote.GetFloat(key, current);
  // The configured value comes back when the remote has none: it was checked where it was
  // read, and a line saying "remote" about it would send its reader the wrong way.
  if (value == current) return current;
  // With Zero::Allowed a value of 0 passes and -0.5 fails; with Zero::Refused both fail. The upper
  // limit is inclusive, so 86400 is taken and 86401 is not.
  const bool aboveLowest = zero == Zero::Allowed ? value >= 0 : value > 0;
  if (aboveLowest && value <= kLongestPacingSeconds) return value;  // NaN fails too
  engine::Log::Warn("GameDataManager: remote \"{}\" = {} is out of range ({} s <= {}), keeping {}",
                    key, value, zero == Zero::Allowed ? "0 <=" : "0 <", kLongestPacingSeconds,
                    current);
  // Callers assign the result unconditionally, so handing back the current value leaves the
  // setting as it was.
  return current;
}

}  // namespace

// The pacing object exists from construction on, and SetAdvertisementSettings turns down null, so
// the pointer can be dereferenced elsewhere without a test.
GameDataManager::GameDataManager()
    : _advertisementSettings(std::make_shared<GameAdvertisementManagerSettings>()) {}

// Delegating first matters: Configure writes through _advertisementSettings, which must already
// point to an object.
GameDataManager::GameDataManager(BalanceValues configured) : GameDataManager() {
  Configure(std::move(configured));
}

// Replaces the whole set, including any remote values taken earlier. The pacing fields are
// assigned through the pointer rather than by swapping the object, so other holders of the asset
// see them at once.
void GameDataManager::Configure(BalanceValues configured) {
  _values = std::move(configured);
  *_advertisementSettings = _values.advertisementSettings;
}

void GameDataManager::SetAdvertisementSettings(
    std::shared_ptr<GameAdvertisementManagerSettings> settings) {
  // The previous object is released without copying its fields. Pacing set by an earlier Configure
  // therefore stays behind in it; to put configured pacing into a shared asset, call this first
  // and Configure afterwards. Null is ignored, which keeps the pointer valid.
  if (settings) _advertisementSettings = std::move(settings);
}

BalanceValues GameDataManager::Values() const {
  BalanceValues values = _values;
  // Remote pacing is written to the shared object only, so the copy inside _values still holds
  // what Configure last stored. It is overlaid here so that the result shows the pacing in force.
  values.advertisementSettings = *_advertisementSettings;
  return values;
}

void GameDataManager::Awake() {
  // The comparison with `this` lets the holder itself pass if Awake runs again; only a different
  // live manager makes this one a duplicate.
  if (_instance && _instance.Get() != this) {
    // The whole game object goes, not just this component. The return then keeps the duplicate
    // from claiming _instance or being carried across scenes.
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void GameDataManager::Start() {
  // A copy on its way out must not touch the shared ad pacing asset.
  if (_instance.Get() != this) return;
  // The services of the world must be in place by the time Start runs, since the remote
  // configuration is fetched from them here.
  ReadRemoteConfigs(engine::Services::Current().Remote());
}

void GameDataManager::ReadRemoteConfigs(const engine::RemoteConfig& remote) {
  // Switched off, the configured values stand exactly as they are.
  if (!useRemoteConfigs) return;
  // `ads` and `v` refer to the live data, not to copies. A pacing change reaches the advertising
  // side immediately, and the table candidates built further down start from whatever earlier keys
  // in this pass have already replaced.
  auto& ads = *_advertisementSettings;
  auto& v = _values;

  // Each typed read passes the current value as the default: a key absent remotely keeps
  // the configured value.
  ads.ınterstitialAdShowingGap =
      ReadRemoteDuration(remote, "inter_ad_gap", ads.ınterstitialAdShowingGap, Zero::Allowed);
  ads.rewardedAdShowingGap =
      ReadRemoteDuration(remote, "rewarded_ad_gap", ads.rewardedAdShowingGap, Zero::Allowed);
  // A level equal to the current one is accepted whatever its size, because it may simply be the
  // default coming back for an absent key; a warning about a remote value would then mislead. A
  // different level must lie in range: 0 and 10000 are taken, -1 and 10001 are logged and dropped.
  if (const int level = remote.GetInt("first_inter_level", ads.showInterstitialAdAfterLevel);
      level == ads.showInterstitialAdAfterLevel || (level >= 0 && level <= kHighestPacingLevel))
    ads.showInterstitialAdAfterLevel = level;
  else
    engine::Log::Warn(
        "GameDataManager: remote \"first_inter_level\" = {} is out of range (0..{}), keeping {}",
        level, kHighestPacingLevel, ads.showInterstitialAdAfterLevel);
  v.showRateUsAfterLevel = remote.GetInt("rate_us_level", v.showRateUsAfterLevel);
  // Zero is refused by default here, unlike for the ad gaps: a remote 0 keeps the current duration
  // and logs a line.
  v.rewardedVideoSkipCheckDuration =
      ReadRemoteDuration(remote, "rw_skip_check_duration", v.rewardedVideoSkipCheckDuration);
  v.showSafetyNextButtons = remote.GetBool("rw_safety_buttons_active", v.showSafetyNextButtons);
  ads.ıdleInterstitialAdShowingGap = ReadRemoteDuration(
      remote, "idle_inter_ad_gap", ads.ıdleInterstitialAdShowingGap, Zero::Allowed);
  v.showRateUsDuration = ReadRemoteDuration(remote, "rate_us_duration", v.showRateUsDuration);
  // Starting with 0 money is a valid choice, so only negative amounts are turned down.
  if (const int money = remote.GetInt("player_start_money", v.playerStartMoney); money >= 0)
    v.playerStartMoney = money;
  else
    engine::Log::Warn("GameDataManager: remote \"player_start_money\" = {} is below 0, keeping {}",
                      money, v.playerStartMoney);
  v.helperAIApproachCooldown =
      remote.GetFloat("helper_ai_approach_cooldown", v.helperAIApproachCooldown);
  v.managerAIApproachDuration =
      remote.GetFloat("manager_ai_approach_duration", v.managerAIApproachDuration);
  v.unlockWait = remote.GetFloat("unlock_wait", v.unlockWait);
  v.isBossMissionColored = remote.GetBool("boss_mission_colored", v.isBossMissionColored);
  v.saveRopeStatue = remote.GetBool("save_rope_statue", v.saveRopeStatue);
  v.debugPanelOn = remote.GetBool("debug_panel_on", v.debugPanelOn);

  // The text values, each only when it exists and is not empty.
  if (const std::string text = remote.Get("level_money_amounts"); !text.empty()) {
    // Parse puts its reason here when it fails. On success the remote list takes the place of the
    // configured one as a whole; the two are not merged level by level.
    std::string why;
    if (auto rewards = LevelRewardText::Parse(text, &why))
      v.moneyRewardByLevel = std::move(*rewards);
    else
      engine::Log::Warn(
          "GameDataManager: remote \"level_money_amounts\" ignored, keeping the configured "
          "value: {}",
          why);
  }
  // Each offer key is judged alone: a refused table logs its line and the next key is still read.
  ReadRemoteOffer(remote, "model_power_up_data", v.modelPowerUpData);
  ReadRemoteOffer(remote, "yarn_power_up_data", v.yarnPowerUpData);
  ReadRemoteOffer(remote, "yarn_infinite_data", v.yarnInfiniteData);
  ReadRemoteOffer(remote, "shop_event_data", v.shopEventData);
  // A price table replaces the configured one only when it prices every pad of the levels
  // (each at 1 or more): one short list would leave a level that cannot be built.
  ReadRemotePrices(remote, "model_unlock_costs", &BalanceValues::levelModelUnlockCostEntriesHolder,
                   Enums::UnlockType::Model);
  // The demand table likewise: one level short of its missions' targets keeps the configured
  // table for this key alone.
  if (const std::string text = remote.Get("manager_demand_amounts"); !text.empty()) {
    // CheckBossDemands takes a full BalanceValues, so the remote table is parsed into a copy of
    // the current set. For an office on level 2 with 3 missions, a remote list {5, 4} for that
    // level fails the check, and `v` keeps its table.
    BalanceValues candidate = v;
    std::string why =
        ParseJsonRecord(text, JsonReadOptions{}, candidate.levelManagerDemandAmountsEntriesHolder);
    if (why.empty()) {
      // Only the first error goes into the log line, so the check need not collect more.
      FieldErrors errors("", ErrorMode::StopAtFirst);
      // The result is only as strict as bossDemandNeeds: with an empty list there is nothing to
      // compare, and a table that parses is taken.
      CheckBossDemands(candidate, bossDemandNeeds, errors);
      if (!errors.Ok()) why = errors.First();
    }
    // Just the checked table is moved back; the rest of the candidate is an unchanged copy and is
    // thrown away.
    if (why.empty())
      v.levelManagerDemandAmountsEntriesHolder =
          std::move(candidate.levelManagerDemandAmountsEntriesHolder);
    else
      engine::Log::Warn(
          "GameDataManager: remote \"manager_demand_amounts\" ignored, keeping the configured "
          "value: {}",
          why);
  }
  // The key, the table and the unlock kind belong together: the kind tells the check which pads
  // this table has to price. A mismatched kind would judge the table by the wrong pads.
  ReadRemotePrices(remote, "rope_costs", &BalanceValues::levelRopeCostsEntriesHolder,
                   Enums::UnlockType::Rope);
  ReadRemotePrices(remote, "sewing_machine_costs",
                   &BalanceValues::levelSewingMachineCostsEntriesHolder,
                   Enums::UnlockType::SewingMachine);
  // This table holds values rather than pad prices, so it is read as a plain record and not
  // compared with pricedPads.
  ReadRemoteRecord(remote, "sewing_machine_values", v.levelSewingMachineValuesEntriesHolder);
  // The HR room's costs are checked against the WorkerUpgrade pads, and the stats room's below
  // against the PlayerUpgrade pads.
  ReadRemotePrices(remote, "hr_room_costs", &BalanceValues::levelHRRoomCostsEntriesHolder,
                   Enums::UnlockType::WorkerUpgrade);
  ReadRemotePrices(remote, "stats_room_costs", &BalanceValues::levelStatsRoomCostsEntriesHolder,
                   Enums::UnlockType::PlayerUpgrade);
  ReadRemoteRecord(remote, "logo_stats_data", v.logoStatsEntriesHolder);
  ReadRemoteOffer(remote, "one_machine_brand_data", v.oneMachineBrandOfferData);
  ReadRemoteOffer(remote, "all_machines_brand_data", v.allMachinesBrandOfferData);
}

// The pointer to member lets one body serve the different price tables, naming the same field in
// the candidate and in _values. The template is defined in this source file, which works because
// its calls are here too; a call from another source file would find no definition to instantiate.
template <typename Table>
void GameDataManager::ReadRemotePrices(const engine::RemoteConfig& remote, const char* key,
                                       Table BalanceValues::*table, Enums::UnlockType kind) {
  const std::string text = remote.Get(key);
  if (text.empty()) return;
  // CheckPadPrices reads a whole BalanceValues, so the new table is tried inside a full copy while
  // _values stays untouched until the end.
  BalanceValues candidate = _values;
  std::string why = ParseJsonRecord(text, JsonReadOptions{}, candidate.*table);
  if (why.empty()) {
    FieldErrors errors("", ErrorMode::StopAtFirst);
    // Passing `kind` limits the check to this table's pads, so trouble in another price table does
    // not refuse this one.
    CheckPadPrices(candidate, pricedPads, errors, kind);
    if (!errors.Ok()) why = errors.First();
  }
  if (!why.empty()) {
    engine::Log::Warn("GameDataManager: remote \"{}\" ignored, keeping the configured value: {}",
                      key, why);
    return;
  }
  // Reached only when both parse and check gave no reason against the table. One field is moved,
  // so the other tables cannot change through this call.
  _values.*table = std::move(candidate.*table);
}

std::optional<int> GameDataManager::PadPrice(Enums::UnlockType unlockType,
                                             Enums::ObjectName objectName, int level) const {
  // The game:: qualifier is needed: inside the class the member PadPrice hides the free function,
  // and the unqualified call would not compile with these arguments.
  return game::PadPrice(_values, unlockType, objectName, level);
}

// ---- By-level lookups ----

namespace {

// The caller chooses the list through a pointer to member, which lets entries that carry several
// lists share this search. The list is returned as a copy, so a caller's result does not change
// when a table is replaced later.
template <typename Entry>
std::optional<std::vector<int>> ListByLevel(const std::vector<Entry>& entries, int level,
                                            std::vector<int> Entry::*list) {
  // A null pointer means no list was found. An entry whose list is empty still gives a result
  // holding an empty vector, so callers must tell "no entry" from "no items".
  if (const auto* found = FindLevelList(entries, level, list)) return *found;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<int>> GameDataManager::GetModelUnlockCostsByLevel(int level) const {
  return ListByLevel(_values.levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries, level,
                     &LevelModelUnlockCostsEntry::modelUnlockCosts);
}

std::optional<std::vector<int>> GameDataManager::GetManagerDemandAmountsByLevel(int level) const {
  return ListByLevel(_values.levelManagerDemandAmountsEntriesHolder.managerDemandAmountsEntries,
                     level, &LevelManagerDemandAmountsEntry::managerDemandAmounts);
}

// The three rope lookups search the same entries and differ only in the list they take, so a level
// missing from that table leaves all three without a result.
std::optional<std::vector<int>> GameDataManager::GetRopeCostsByLevel(int level) const {
  return ListByLevel(_values.levelRopeCostsEntriesHolder.ropeCostsEntries, level,
                     &LevelRopeCostsEntry::ropeCosts);
}

std::optional<std::vector<int>> GameDataManager::GetRopeRefillCostsByLevel(int level) const {
  return ListByLevel(_values.levelRopeCostsEntriesHolder.ropeCostsEntries, level,
                     &LevelRopeCostsEntry::ropeRefillCosts);
}

std::optional<std::vector<int>> GameDataManager::GetRopeRevenuesByLevel(int level) const {
  return ListByLevel(_values.levelRopeCostsEntriesHolder.ropeCostsEntries, level,
                     &LevelRopeCostsEntry::ropeRevenues);
}

std::optional<std::vector<int>> GameDataManager::GetSewingMachineCostsByLevel(int level) const {
  return ListByLevel(_values.levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries, level,
                     &LevelSewingMachineCostsEntry::sewingMachineCosts);
}

// Values come from a separate table from the costs, and each can be replaced by its own remote
// key, so a level found in one is not certain to be in the other.
std::optional<std::vector<int>> GameDataManager::GetSewingMachineValuesByLevel(int level) const {
  return ListByLevel(_values.levelSewingMachineValuesEntriesHolder.sewingMachineValuesEntries,
                     level, &LevelSewingMachineValuesEntry::sewingMachineValues);
}

// ---- Designer exports ----

GameDataManager::ExportResult GameDataManager::ExportModelPowerUpDataAsJson(
    const std::filesystem::path& folder) const {
  // The exports write the values in force now, so after Start they include accepted remote tables.
  // The base name also drives the numbering by prefix: a new export whose name begins with an
  // existing one would raise the other's count.
  return DesignerExport::Write(folder, "ModelPowerUpData", ToPrettyJson(_values.modelPowerUpData));
}

GameDataManager::ExportResult GameDataManager::ExportYarnPowerUpDataAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "YarnPowerUpData", ToPrettyJson(_values.yarnPowerUpData));
}

GameDataManager::ExportResult GameDataManager::ExportYarnInfiniteDataAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "YarnInfiniteData", ToPrettyJson(_values.yarnInfiniteData));
}

GameDataManager::ExportResult GameDataManager::ExporShopEventDataAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "ShopEventData", ToPrettyJson(_values.shopEventData));
}

GameDataManager::ExportResult GameDataManager::ExportOneMachineBrandOfferDataAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "OneMachineBrandOfferData",
                               ToPrettyJson(_values.oneMachineBrandOfferData));
}

GameDataManager::ExportResult GameDataManager::ExportAllMachinesBrandOfferDataAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "AllMachinesBrandOfferData",
                               ToPrettyJson(_values.allMachinesBrandOfferData));
}

GameDataManager::ExportResult GameDataManager::ExportModelUnlockCostsAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "ModelUnlockCosts",
                               ToPrettyJson(_values.levelModelUnlockCostEntriesHolder));
}

GameDataManager::ExportResult GameDataManager::ExportManagerDemandAmountsAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "ManagerDemandAmounts",
                               ToPrettyJson(_values.levelManagerDemandAmountsEntriesHolder));
}

GameDataManager::ExportResult GameDataManager::ExportRopeCostsAsJson(
    const std::filesystem::path& folder) const {
  // With RopeCosts1.txt and RopeCosts2.txt in the folder, this writes RopeCosts3.txt.
  return DesignerExport::Write(folder, "RopeCosts",
                               ToPrettyJson(_values.levelRopeCostsEntriesHolder));
}

GameDataManager::ExportResult GameDataManager::ExportSewingMachineCostsAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "SewingMachineCosts",
                               ToPrettyJson(_values.levelSewingMachineCostsEntriesHolder));
}

GameDataManager::ExportResult GameDataManager::ExportSewingMachineValuesAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "SewingMachineValues",
                               ToPrettyJson(_values.levelSewingMachineValuesEntriesHolder));
}

GameDataManager::ExportResult GameDataManager::ExportHRRoomCostsAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "HRRoomCosts",
                               ToPrettyJson(_values.levelHRRoomCostsEntriesHolder));
}

GameDataManager::ExportResult GameDataManager::ExportStatsRoomCostsAsJson(
    const std::filesystem::path& folder) const {
  return DesignerExport::Write(folder, "StatsRoomCosts",
                               ToPrettyJson(_values.levelStatsRoomCostsEntriesHolder));
}

GameDataManager::ExportResult GameDataManager::ExportLogoStatsAsJson(
    const std::filesystem::path& folder) const {
  // The files are called LogoStatsCosts, not after the method; a changed base name would start its
  // own numbering beside the existing files.
  return DesignerExport::Write(folder, "LogoStatsCosts",
                               ToPrettyJson(_values.logoStatsEntriesHolder));
}

GameDataManager::ExportResult GameDataManager::ExportLevelMoneyRewardAmountsAsText(
    const std::filesystem::path& folder) const {
  // Written as joined text instead of JSON. LevelRewardText also parses the remote
  // level_money_amounts, so a change to its format touches both directions.
  return DesignerExport::Write(folder, "LevelMoneyRewardAmounts",
                               LevelRewardText::Join(_values.moneyRewardByLevel));
}

std::vector<GameDataManager::ExportResult> GameDataManager::ExportAll(
    const std::filesystem::path& folder) const {
  using Export = ExportResult (GameDataManager::*)(const std::filesystem::path&) const;
  // The order here is the order of writing and of the results. An export missing from this list is
  // skipped by ExportAll without any notice, so a new one has to be added by hand.
  static constexpr Export kExports[] = {
      &GameDataManager::ExportModelPowerUpDataAsJson,
      &GameDataManager::ExportYarnPowerUpDataAsJson,
      &GameDataManager::ExportYarnInfiniteDataAsJson,
      &GameDataManager::ExporShopEventDataAsJson,
      &GameDataManager::ExportOneMachineBrandOfferDataAsJson,
      &GameDataManager::ExportAllMachinesBrandOfferDataAsJson,
      &GameDataManager::ExportModelUnlockCostsAsJson,
      &GameDataManager::ExportManagerDemandAmountsAsJson,
      &GameDataManager::ExportRopeCostsAsJson,
      &GameDataManager::ExportSewingMachineCostsAsJson,
      &GameDataManager::ExportSewingMachineValuesAsJson,
      &GameDataManager::ExportHRRoomCostsAsJson,
      &GameDataManager::ExportStatsRoomCostsAsJson,
      &GameDataManager::ExportLogoStatsAsJson,
      &GameDataManager::ExportLevelMoneyRewardAmountsAsText,
  };
  std::vector<ExportResult> results;
  for (Export e : kExports) {
    results.push_back((this->*e)(folder));
    // The failed result stays as the last element, and files already written remain on disk. If
    // the third export fails, the caller gets three results, the first two ok; a full run gives
    // 15.
    if (!results.back().ok) break;
  }
  return results;
}

}  // namespace game
