/*
 * Exercises GameDataManager, which holds the game's balance values, by feeding it an in-memory
 * remote configuration and reading the values back. Most tests follow one path: build a manager
 * from Configured(), pass a RemoteConfig over EveryKey() or over a few keys to ReadRemoteConfigs,
 * then compare single getters or the whole of Values(). Tests that count log lines create their
 * LogCapture just before the read they check, so lines from earlier setup stay out. The last test
 * goes through a World with services and a FrameLoop instead, so the read comes from the
 * component's own lifecycle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/InMemoryRemoteConfig.h"
#include "engine/services/Services.h"
#include "engine/time/FrameLoop.h"
#include "game/balance/GameDataManager.h"

namespace game {
namespace {

using nlohmann::json;

// Configured values that differ from every built-in default, so a test can tell them apart.
BalanceValues Configured() {
  BalanceValues v;
  v.advertisementSettings.ınterstitialAdShowingGap = 31;
  v.advertisementSettings.showInterstitialAdAfterLevel = 1;
  v.showRateUsAfterLevel = 2;
  v.playerStartMoney = 100;
  v.unlockWait = 0.75f;
  // True here and false in EveryKey(), so a remote read shows as a flip; SaveRopeStatue and
  // DebugPanelOn are checked the other way, as true after the read.
  v.isBossMissionColored = true;
  v.moneyRewardByLevel = {500, 1000};
  // 99 is none of the built-in entry's numbers (3, 120, 30, 45), so a configured field that
  // survives a remote table is easy to spot.
  v.modelPowerUpData.powerUpDuration = 99;
  // Each row is a level followed by its rope costs, refill costs and revenues: level 1 costs 25
  // and 75, refills for 5 and 10, and earns 2 and 3.
  v.levelRopeCostsEntriesHolder.ropeCostsEntries = {
      {1, {25, 75}, {5, 10}, {2, 3}},
      {2, {50}, {10}, {3}},
      {1, {999}, {999}, {999}},  // a second level 1: never used
  };
  v.logoStatsEntriesHolder = {1.5f, 5};
  return v;
}

// Every remote key with a value that fits and differs from the configured one.
std::shared_ptr<engine::InMemoryRemoteConfig> EveryKey() {
  // Each call builds a new store, so a test may Set or Remove keys on its own copy. Numbers and
  // flags are plain JSON values, while the tables are JSON text inside a string, which the manager
  // has to parse. The map type is spelled out because make_shared cannot deduce a bare braced
  // list.
  return std::make_shared<engine::InMemoryRemoteConfig>(engine::InMemoryRemoteConfig{
      {"inter_ad_gap", 45},
      {"rewarded_ad_gap", 25},
      {"first_inter_level", 3},
      {"rate_us_level", 4},
      {"rw_skip_check_duration", 3.5},
      {"rw_safety_buttons_active", true},
      {"idle_inter_ad_gap", 150},
      {"rate_us_duration", 120},
      {"player_start_money", 250},
      {"helper_ai_approach_cooldown", 40},
      {"manager_ai_approach_duration", 50},
      {"unlock_wait", 0.25},
      {"boss_mission_colored", false},
      {"save_rope_statue", true},
      {"debug_panel_on", true},
      {"level_money_amounts", "5,,7,"},
      {"model_power_up_data", R"({"unlockAmountNeedForOffer": 5})"},
      {"yarn_power_up_data", R"({"yarnValueMultiplier": 4})"},
      {"yarn_infinite_data", R"({"offerWithdrawnDuration": 20})"},
      {"shop_event_data", R"({"isOn": false})"},
      {"model_unlock_costs",
       R"({"modelUnlockCostsEntries": [{"level": 1, "modelUnlockCosts": [9]}]})"},
      {"manager_demand_amounts",
       R"({"managerDemandAmountsEntries": [{"level": 1, "managerDemandAmounts": [4]}]})"},
      {"rope_costs", R"({"ropeCostsEntries": [{"level": 1, "ropeCosts": [1, 2]}]})"},
      {"sewing_machine_costs",
       R"({"sewingMachineCostsEntries": [{"level": 1, "sewingMachineCosts": [8]}]})"},
      {"sewing_machine_values",
       R"({"sewingMachineValuesEntries": [{"level": 1, "sewingMachineValues": [6]}]})"},
      {"hr_room_costs", R"({"roomCostsEntries": [{"level": 1, "roomCost": 300}]})"},
      {"stats_room_costs", R"({"roomCostsEntries": [{"level": 1, "roomCost": 200}]})"},
      {"logo_stats_data", R"({"stampTime": 2, "logoValue": 7})"},
      {"one_machine_brand_data", R"({"powerUpDuration": 30})"},
      {"all_machines_brand_data", R"({"isOn": false})"},
  });
}

// Records the keys asked for, in order.
class RecordingSource final : public engine::RemoteConfigSource {
 public:
  // Wraps another source, so a test can see which keys were asked for while the manager still gets
  // real answers.
  explicit RecordingSource(std::shared_ptr<engine::RemoteConfigSource> inner)
      : _inner(std::move(inner)) {}
  std::optional<json> Find(std::string_view key) const override {
    // Recorded before the lookup, so a key the inner source lacks is listed too. The view is
    // copied into a string and stays valid after the caller's text is gone.
    asked.emplace_back(key);
    return _inner->Find(key);
  }
  // Mutable because Find is const in the interface but has to append here.
  mutable std::vector<std::string> asked;

 private:
  std::shared_ptr<engine::RemoteConfigSource> _inner;
};

// Equal values alone would also hold if the keys were read and then dropped; the recording source
// shows that the flag stops the read before the first key is asked for.
TEST(GameDataManager, WithRemoteOffEveryValueStaysConfigured) {
  GameDataManager data(Configured());
  // Must be cleared before ReadRemoteConfigs, which looks at it when called.
  data.useRemoteConfigs = false;
  auto source = std::make_shared<RecordingSource>(EveryKey());
  data.ReadRemoteConfigs(engine::RemoteConfig(source));
  EXPECT_TRUE(source->asked.empty());
  EXPECT_EQ(data.Values(), Configured());
}

// A manager built without values and without a remote read. Changing a built-in default means
// changing its number here, and the remote table tests rely on these numbers too, since fields
// absent from a remote table fall back to them.
TEST(GameDataManager, BuiltInDefaults) {
  const GameDataManager data;
  EXPECT_EQ(data.ShowRateUsDuration(), 100);
  EXPECT_FLOAT_EQ(data.RewardedVideoSkipCheckDuration(), 2);
  EXPECT_FLOAT_EQ(data.UnlockWait(), 0.5f);
  EXPECT_EQ(data.ModelPowerUpData(), (ModelPowerUpDataEntry{3, 120, 30, 45}));
  EXPECT_EQ(data.YarnPowerUpData(), (YarnPowerUpDataEntry{6, 120, 30, 45, 3}));
  EXPECT_EQ(data.YarnInfiniteData(), (YarnInfiniteDataEntry{120, 30}));
  EXPECT_EQ(data.ShopEventData(), (ShopEventDataEntry{true, 4, 120, 45}));
  EXPECT_EQ(data.AllMachinesBrandOfferData(), (AllMachinesBrandOfferDataEntry{true, 3, 120, 60}));
  EXPECT_EQ(data.OneMachineBrandOfferData(), (OneMachineBrandOfferDataEntry{2, 120, 30, 45}));
  // The getter hands out a pointer to the settings, so it is dereferenced to compare contents and
  // not addresses.
  EXPECT_EQ(*data.AdvertisementSettings(), GameAdvertisementManagerSettings{});
  // With no table a level has no entry, and the lookup gives no value instead of an empty list.
  EXPECT_FALSE(data.GetRopeCostsByLevel(1).has_value());
}

// All keys are present and fit, so the recorded list is the plain sequence of lookups. A new
// remote key has to be added both to EveryKey() and, at its place, to the list below.
TEST(GameDataManager, ReadsEveryRemoteKeyInItsOrder) {
  GameDataManager data(Configured());
  auto source = std::make_shared<RecordingSource>(EveryKey());
  data.ReadRemoteConfigs(engine::RemoteConfig(source));
  const std::vector<std::string> order = {"inter_ad_gap",
                                          "rewarded_ad_gap",
                                          "first_inter_level",
                                          "rate_us_level",
                                          "rw_skip_check_duration",
                                          "rw_safety_buttons_active",
                                          "idle_inter_ad_gap",
                                          "rate_us_duration",
                                          "player_start_money",
                                          "helper_ai_approach_cooldown",
                                          "manager_ai_approach_duration",
                                          "unlock_wait",
                                          "boss_mission_colored",
                                          "save_rope_statue",
                                          "debug_panel_on",
                                          "level_money_amounts",
                                          "model_power_up_data",
                                          "yarn_power_up_data",
                                          "yarn_infinite_data",
                                          "shop_event_data",
                                          "model_unlock_costs",
                                          "manager_demand_amounts",
                                          "rope_costs",
                                          "sewing_machine_costs",
                                          "sewing_machine_values",
                                          "hr_room_costs",
                                          "stats_room_costs",
                                          "logo_stats_data",
                                          "one_machine_brand_data",
                                          "all_machines_brand_data"};
  // Comparing whole vectors catches a key that is missing, asked for twice or moved.
  EXPECT_EQ(source->asked, order);
}

// Checks each remote key against the getter it feeds, using numbers that differ from Configured(),
// so a key wired to the wrong field or not read at all shows up.
TEST(GameDataManager, RemoteValuesReplaceConfiguredOnes) {
  GameDataManager data(Configured());
  // Kept by the test so that it can look at the settings from outside the manager.
  auto shared = std::make_shared<GameAdvertisementManagerSettings>();
  data.SetAdvertisementSettings(shared);  // the asset the ad manager holds too
  // Comes after SetAdvertisementSettings on purpose: Configure has to write into the shared
  // object. If it put a new one in its place, the remote values would land there and the checks on
  // shared below would fail.
  data.Configure(Configured());
  data.ReadRemoteConfigs(engine::RemoteConfig(EveryKey()));

  // Goes from the configured 31 to the remote 45; the remote number is a JSON integer although the
  // field is read as a float.
  EXPECT_FLOAT_EQ(shared->ınterstitialAdShowingGap, 45);
  EXPECT_FLOAT_EQ(shared->rewardedAdShowingGap, 25);
  EXPECT_EQ(shared->showInterstitialAdAfterLevel, 3);
  EXPECT_FLOAT_EQ(shared->ıdleInterstitialAdShowingGap, 150);
  EXPECT_EQ(data.ShowRateUsAfterLevel(), 4);
  EXPECT_FLOAT_EQ(data.RewardedVideoSkipCheckDuration(), 3.5f);
  EXPECT_TRUE(data.ShowSafetyNextButtons());
  EXPECT_EQ(data.ShowRateUsDuration(), 120);
  EXPECT_EQ(data.PlayerStartMoney(), 250);
  EXPECT_FLOAT_EQ(data.HelperAIApproachCooldown(), 40);
  EXPECT_FLOAT_EQ(data.ManagerAIApproachDuration(), 50);
  EXPECT_FLOAT_EQ(data.UnlockWait(), 0.25f);
  EXPECT_FALSE(data.IsBossMissionColored());
  EXPECT_TRUE(data.SaveRopeStatue());
  EXPECT_TRUE(data.DebugPanelOn());
  // The remote text "5,,7," splits into 5, nothing, 7 and nothing; empty pieces are dropped, which
  // leaves two rewards. A piece that is not a number, as in "5,x,7", makes the whole text unfit
  // instead.
  EXPECT_EQ(data.MoneyRewardByLevel(), (std::vector<int>{5, 7}));
  // A remote table replaces the whole value: absent fields take the built-in default, not
  // the configured one (powerUpDuration was configured 99).
  EXPECT_EQ(data.ModelPowerUpData(), (ModelPowerUpDataEntry{5, 120, 30, 45}));
  EXPECT_EQ(data.YarnPowerUpData().yarnValueMultiplier, 4);
  EXPECT_FLOAT_EQ(data.YarnInfiniteData().offerWithdrawnDuration, 20);
  EXPECT_FALSE(data.ShopEventData().isOn);
  // An optional equals a plain vector only if it holds one, so this checks both that level 1 has
  // an entry and what is in it.
  EXPECT_EQ(data.GetModelUnlockCostsByLevel(1), (std::vector<int>{9}));
  EXPECT_EQ(data.GetManagerDemandAmountsByLevel(1), (std::vector<int>{4}));
  EXPECT_EQ(data.GetRopeCostsByLevel(1), (std::vector<int>{1, 2}));
  // The remote entry for level 1 names only ropeCosts, so the entry exists and its refill list is
  // empty. The configured refill costs 5 and 10 are not carried over.
  EXPECT_EQ(data.GetRopeRefillCostsByLevel(1), std::vector<int>{});
  // Configured() has a level 2 rope entry, but the remote table lists level 1 alone and replaces
  // the table whole, so level 2 is gone.
  EXPECT_FALSE(data.GetRopeCostsByLevel(2).has_value());
  EXPECT_EQ(data.GetSewingMachineCostsByLevel(1), (std::vector<int>{8}));
  EXPECT_EQ(data.GetSewingMachineValuesByLevel(1), (std::vector<int>{6}));
  // at() throws on an empty table, which fails the test instead of reading past the end.
  EXPECT_EQ(data.LevelHRRoomCostsEntriesHolder().roomCostsEntries.at(0).roomCost, 300);
  EXPECT_EQ(data.LevelStatsRoomCostsEntriesHolder().roomCostsEntries.at(0).roomCost, 200);
  EXPECT_EQ(data.LogoStatsEntriesHolder(), (LogoStatsEntriesHolder{2, 7}));
  EXPECT_FLOAT_EQ(data.OneMachineBrandOfferData().powerUpDuration, 30);
  EXPECT_FALSE(data.AllMachinesBrandOfferData().isOn);
}

// A value that does not fit must act as if its key were absent. Each case puts one such value into
// an otherwise complete set and compares the outcome with a manager that read the same set without
// that key. With inter_ad_gap at -30, the gap stays at the configured 31 while rewarded_ad_gap
// still becomes 25.
TEST(GameDataManager, ARemoteValueThatDoesNotFitKeepsItsKeyOnly) {
  // One unfit value per way of not fitting; each sits between keys that do fit.
  struct Case {
    const char* key;
    // Text stays a JSON string here, so a malformed table such as "{not json" reaches the
    // manager's own parser and does not fail while the case list is built.
    json value;
  };
  // A table is refused as a whole: in [1, 2.5] the 1 would fit, but the configured rope table
  // stays. The same key may appear in several cases, once for each way its value can be unfit.
  const Case cases[] = {
      {"rate_us_level", "three"},
      {"boss_mission_colored", 1},
      {"level_money_amounts", "5,x,7"},
      {"model_power_up_data", "{not json"},
      {"yarn_power_up_data", R"({"yarnValueMultiplier": "four"})"},
      {"rope_costs", R"({"ropeCostsEntries": [{"level": 1, "ropeCosts": [1, 2.5]}]})"},
      {"logo_stats_data", "[1, 2]"},
      // Ad pacing out of range: negative, a zero duration, or beyond a day / ten thousand
      // levels (a gap of 0 is a setting).
      {"inter_ad_gap", -30},
      {"rewarded_ad_gap", -0.5},
      {"idle_inter_ad_gap", 1e9},
      {"idle_inter_ad_gap", 86401},
      {"first_inter_level", -1},
      {"first_inter_level", 10001},
      {"rw_skip_check_duration", -2},
      {"rw_skip_check_duration", 0},
      {"rate_us_duration", 0},
      {"rate_us_duration", -100},
      {"rate_us_duration", 1e12},
      {"player_start_money", -100},
      // Prices a pad could never be paid with.
      {"sewing_machine_costs",
       R"({"sewingMachineCostsEntries": [{"level": 1, "sewingMachineCosts": [8, 0]}]})"},
      {"model_unlock_costs",
       R"({"modelUnlockCostsEntries": [{"level": 1, "modelUnlockCosts": [-9]}]})"},
      {"hr_room_costs", R"({"roomCostsEntries": [{"level": 1, "roomCost": -300}]})"},
      // Offer tables that would give offers at once, never withdraw them, run no power-up or
      // take value away.
      {"model_power_up_data", R"({"durationNeedForNextOffer": 0})"},
      {"model_power_up_data", R"({"unlockAmountNeedForOffer": -1})"},
      {"yarn_power_up_data", R"({"yarnValueMultiplier": 0})"},
      {"yarn_power_up_data", R"({"offerWithdrawnDuration": -30})"},
      {"yarn_infinite_data", R"({"durationNeedForNextOffer": -1})"},
      {"shop_event_data", R"({"isOn": "yes"})"},
      {"shop_event_data", R"({"powerUpDuration": 0})"},
      {"one_machine_brand_data", R"({"offerWithdrawnDuration": 0})"},
      {"all_machines_brand_data", R"({"isOn": 1})"},
      {"all_machines_brand_data", R"({"unlockAmountNeedForOffer": 0})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
    auto remote = EveryKey();
    // Replaces the fitting value that EveryKey() gave this key; the other keys keep theirs.
    remote->Set(c.key, c.value);
    GameDataManager expected(Configured());
    {
      // What every other key makes of the configured values.
      auto fitting = EveryKey();
      // Without the key the manager keeps its configured value, which is the result wanted from a
      // refused one.
      fitting->Remove(c.key);
      expected.ReadRemoteConfigs(engine::RemoteConfig(fitting));
    }
    GameDataManager data(Configured());
    // Created after the expected manager has done its read, so the single line counted below can
    // come only from the read under test.
    engine::LogCapture log;
    data.ReadRemoteConfigs(engine::RemoteConfig(remote));

    // Compares all values at once, so a refusal that also disturbed a neighbouring key would fail
    // too.
    EXPECT_EQ(data.Values(), expected.Values());
    // An ASSERT, because the next check indexes the first line and must not run on an empty log.
    ASSERT_EQ(log.Lines().size(), 1u);
    // The quotes are part of the search: without them inter_ad_gap would also be found inside
    // idle_inter_ad_gap.
    EXPECT_NE(log.Lines()[0].text.find(std::string("\"") + c.key + "\""), std::string::npos)
        << log.Lines()[0].text;
  }
}

// A remote price table that is well formed but leaves a pad of the levels without a price
// would leave that level unbuilt: the configured table stays, with one line naming the key.
TEST(GameDataManager, ARemotePriceTableMustPriceEveryPadOfTheLevels) {
  using Enums::ObjectName;
  using Enums::UnlockType;
  BalanceValues configured = Configured();
  // Prices go by position: the third machine on level 1 costs 300, and level 2 prices two
  // machines.
  configured.levelSewingMachineCostsEntriesHolder.sewingMachineCostsEntries = {{1, {50, 150, 300}},
                                                                               {2, {100, 175}}};
  configured.levelModelUnlockCostEntriesHolder.modelUnlockCostsEntries = {{1, {25, 100}}};
  configured.levelStatsRoomCostsEntriesHolder.roomCostsEntries = {{1, 200}, {2, 150}};
  // What the levels need: a third machine price on level 1, a second one on level 2, a second
  // model price on level 1, and a stats room cost on level 2 for the player upgrade pad. The last
  // field says where the pad stands, and the log line repeats it.
  const std::vector<PricedPad> pads = {
      {UnlockType::SewingMachine, ObjectName::SewingMachine3, 1, "level-1.json: objects[6]"},
      {UnlockType::SewingMachine, ObjectName::SewingMachine2, 2, "level-2.json: objects[4]"},
      {UnlockType::Model, ObjectName::Model2, 1, "level-1.json: objects[9]"},
      {UnlockType::PlayerUpgrade, ObjectName::Player, 2, "level-2.json: objects[12]"},
  };
  struct Case {
    const char* key;
    const char* table;
    const char* why;  // in the line naming the key; empty: the table is taken
  };
  // Only the listed pads count. Two prices on level 1 miss SewingMachine3, which refuses the whole
  // table although level 2 is complete. Entries in another order and a spare fourth price do no
  // harm, and a stats room table without level 1 is taken, because the pad that needs it is on
  // level 2.
  const Case cases[] = {
      {"sewing_machine_costs",
       R"({"sewingMachineCostsEntries": [{"level": 1, "sewingMachineCosts": [50, 150]},
                                         {"level": 2, "sewingMachineCosts": [90, 160]}]})",
       "no price on level 1 for the SewingMachine pad \"SewingMachine3\" (level-1.json: "
       "objects[6])"},
      {"sewing_machine_costs",
       R"({"sewingMachineCostsEntries": [{"level": 1, "sewingMachineCosts": [5, 6, 7]}]})",
       "no price on level 2 for the SewingMachine pad \"SewingMachine2\""},
      {"sewing_machine_costs",
       R"({"sewingMachineCostsEntries": [{"level": 2, "sewingMachineCosts": [90, 160]},
                                         {"level": 1, "sewingMachineCosts": [5, 6, 7, 8]}]})",
       ""},
      {"model_unlock_costs",
       R"({"modelUnlockCostsEntries": [{"level": 1, "modelUnlockCosts": [9]}]})",
       "no price on level 1 for the Model pad \"Model2\""},
      {"stats_room_costs", R"({"roomCostsEntries": [{"level": 1, "roomCost": 200}]})",
       "no price on level 2 for the PlayerUpgrade pad \"Player\""},
      {"stats_room_costs", R"({"roomCostsEntries": [{"level": 2, "roomCost": 90}]})", ""},
      // No pad of the levels buys a roller: any rope table of fitting prices is taken.
      {"rope_costs", R"({"ropeCostsEntries": [{"level": 7, "ropeCosts": [3]}]})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // A single key, so any difference in Values() can come only from this table.
    auto remote = std::make_shared<engine::InMemoryRemoteConfig>(
        engine::InMemoryRemoteConfig{{c.key, c.table}});
    GameDataManager data(configured);
    // Has to be set before the read, which checks the price tables against these pads.
    data.pricedPads = pads;
    engine::LogCapture log;
    data.ReadRemoteConfigs(engine::RemoteConfig(remote));
    if (*c.why == '\0') {
      // The streamed text is evaluated only when the check fails, and then there is a line to
      // show, so indexing an empty log cannot happen.
      EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
      // The configured tables all differ from the accepted ones, so being unequal is enough to
      // show that the remote table was taken.
      EXPECT_NE(data.Values(), configured);
      continue;
    }
    EXPECT_EQ(data.Values(), configured);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Checks the start of the reason as well as the key, so a table refused on other grounds does
    // not pass.
    EXPECT_NE(log.Lines()[0].text.find(std::string("remote \"") + c.key +
                                       "\" ignored, keeping the configured value: " + c.why),
              std::string::npos)
        << log.Lines()[0].text;
  }
}

// Without a remote value there is nothing to blame on the remote configuration, even when the
// configured value is one it would refuse (the balance file's own check said so at boot).
TEST(GameDataManager, AConfiguredValueIsNeverReportedAsARemoteOne) {
  // A level of -1 and a rate-us duration of 0 are both refused when they come from the remote
  // side, as the cases above show. Here they are configured, so they must stay as they are and
  // cause no line.
  BalanceValues configured = Configured();
  configured.advertisementSettings.ınterstitialAdShowingGap = 0;
  configured.advertisementSettings.showInterstitialAdAfterLevel = -1;
  configured.showRateUsDuration = 0;
  GameDataManager data(configured);
  engine::LogCapture log;
  // An empty store finds no key, so there is no remote value to check or to report.
  data.ReadRemoteConfigs(engine::RemoteConfig(std::make_shared<engine::InMemoryRemoteConfig>()));
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
  EXPECT_EQ(data.Values(), configured);
}

// The edges of the pacing ranges are still values a designer may mean.
TEST(GameDataManager, PacingValuesAtTheEdgesOfTheirRangesAreTaken) {
  // The counterpart of the refused cases: 86400 is taken where 86401 is not, a skip check of 0.1
  // where 0 is not, and a rate-us duration of 1 where 0 is not.
  auto remote = std::make_shared<engine::InMemoryRemoteConfig>(
      engine::InMemoryRemoteConfig{{"inter_ad_gap", 86400},
                                   {"rewarded_ad_gap", 0.5},
                                   {"first_inter_level", 0},
                                   {"rw_skip_check_duration", 0.1},
                                   {"rate_us_duration", 1}});
  GameDataManager data(Configured());
  engine::LogCapture log;
  data.ReadRemoteConfigs(engine::RemoteConfig(remote));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FLOAT_EQ(data.AdvertisementSettings()->ınterstitialAdShowingGap, 86400);
  EXPECT_FLOAT_EQ(data.AdvertisementSettings()->rewardedAdShowingGap, 0.5f);
  EXPECT_EQ(data.AdvertisementSettings()->showInterstitialAdAfterLevel, 0);
  EXPECT_FLOAT_EQ(data.RewardedVideoSkipCheckDuration(), 0.1f);
  EXPECT_EQ(data.ShowRateUsDuration(), 1);
  // The same store and manager are used again: a second ReadRemoteConfigs picks up the changed
  // keys. 10000 is the highest level taken, as 10001 is refused.
  remote->Set("first_inter_level", 10000);
  // A gap of 0: the publisher lets those ads follow each other without a pause.
  remote->Set("inter_ad_gap", 0);
  // Written as a fraction while the other two gaps are whole numbers, so a zero of either JSON
  // kind has to be taken.
  remote->Set("rewarded_ad_gap", 0.0);
  remote->Set("idle_inter_ad_gap", 0);
  data.ReadRemoteConfigs(engine::RemoteConfig(remote));
  // The capture has been open since before the first read, so this covers both reads.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(data.AdvertisementSettings()->showInterstitialAdAfterLevel, 10000);
  // The first read left 86400 here, so a 0 now shows that zero was written and not passed over as
  // if unset.
  EXPECT_EQ(data.AdvertisementSettings()->ınterstitialAdShowingGap, 0);
  EXPECT_EQ(data.AdvertisementSettings()->rewardedAdShowingGap, 0);
  EXPECT_EQ(data.AdvertisementSettings()->ıdleInterstitialAdShowingGap, 0);
}

TEST(GameDataManager, AnEmptyRemoteTextIsSkipped) {
  auto remote = std::make_shared<engine::InMemoryRemoteConfig>(
      engine::InMemoryRemoteConfig{{"level_money_amounts", ""}, {"rope_costs", ""}});
  GameDataManager data(Configured());
  engine::LogCapture log;
  data.ReadRemoteConfigs(engine::RemoteConfig(remote));
  // The outcome for the values is the same as for a refused one, but skipping is silent, whereas a
  // refusal logs a line.
  EXPECT_EQ(data.Values(), Configured());
  EXPECT_TRUE(log.Lines().empty());
}

// Configured() has two rope entries for level 1; a lookup that took the last one, or joined both,
// would return 999.
TEST(GameDataManager, ByLevelLookupsTakeTheFirstEntryOfThatLevel) {
  const GameDataManager data(Configured());
  EXPECT_EQ(data.GetRopeCostsByLevel(1), (std::vector<int>{25, 75}));
  EXPECT_EQ(data.GetRopeRefillCostsByLevel(1), (std::vector<int>{5, 10}));
  EXPECT_EQ(data.GetRopeRevenuesByLevel(1), (std::vector<int>{2, 3}));
  EXPECT_EQ(data.GetRopeCostsByLevel(2), (std::vector<int>{50}));
  EXPECT_FALSE(data.GetRopeCostsByLevel(3).has_value());
  // A level outside the table, below as well as above its entries, gives no value and does not
  // fall back to a neighbour.
  EXPECT_FALSE(data.GetRopeRevenuesByLevel(0).has_value());
  EXPECT_FALSE(data.GetSewingMachineValuesByLevel(1).has_value());  // empty table
}

// Follows the manager as a component: created in the boot scene, joined by a second one, then
// carried into another scene. ReadRemoteConfigs is never called here, so the change from 100 to
// 250 has to come from the component itself, through the installed services.
TEST(GameDataManager, FirstOneStaysThroughSceneLoadsAndReadsRemoteOnceStarted) {
  engine::World world;
  engine::FrameLoop loop{world};
  // Installed before the scene is loaded, so the remote configuration is in place when the manager
  // first runs.
  engine::Services::Of(world).Install(
      {.remoteConfig = std::make_shared<engine::InMemoryRemoteConfig>(
           engine::InMemoryRemoteConfig{{"player_start_money", 250}})});
  // Filled in by the Boot scene's builder, which captures it by reference.
  GameDataManager* first = nullptr;
  world.Scenes().Register(0, "Boot", [&](engine::Scene&) {
    first =
        engine::GameObject::Create("GameDataManager")->AddComponent<GameDataManager>(Configured());
  });
  // This scene creates no manager of its own, so one found after loading it must be the one from
  // Boot.
  world.Scenes().Register(2, "Level1", [](engine::Scene&) { engine::GameObject::Create("Floor"); });
  ASSERT_TRUE(world.Scenes().LoadSceneImmediate(0));
  ASSERT_EQ(GameDataManager::instance(), first);
  EXPECT_EQ(first->PlayerStartMoney(), 100);  // configured until it first runs

  // A second manager without configured values. If it took over, the start money would no longer
  // be the value that first holds.
  auto* copy = engine::GameObject::Create("Copy");
  copy->AddComponent<GameDataManager>();
  loop.RunFrame(1 / 60.f);
  EXPECT_EQ(first->PlayerStartMoney(), 250);
  // The whole duplicate object is gone after the frame, not just its component, so nothing else
  // should be put on an object that may carry a second manager.
  EXPECT_EQ(engine::GameObject::Find("Copy"), nullptr);
  EXPECT_EQ(GameDataManager::instance(), first);

  ASSERT_TRUE(world.Scenes().LoadScene(2));
  loop.RunFrame(1 / 60.f);
  // The same pointer as before the load, and still with the remote money: changing scenes neither
  // rebuilds the manager nor resets its values.
  EXPECT_EQ(GameDataManager::instance(), first);
  EXPECT_EQ(first->PlayerStartMoney(), 250);
}

}  // namespace
}  // namespace game
