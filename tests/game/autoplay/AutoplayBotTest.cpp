// The autoplay bot on level 1 as shipped, with its first roller, machine and model standing
// open (their pads taken away): the bot alone holds the stick, and the floor shows a machine
// fed, garments sewn, carried and worn, and the tutorial walked to its end. Every run has a frame
// cap, so a bot that stops making progress fails instead of hanging.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/time/FrameLoop.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BotStyle.h"
#include "game/boot/LevelLoader.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelDefinition.h"
#include "game/player/Player.h"
#include "game/production/ClothBox.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Model.h"
#include "game/unlocks/UnlockPlace.h"
#include "support/BootedGame.h"
#include "support/LevelOneWithOpen.h"

using namespace game;

namespace {

using testsupport::LevelOneWithOpen;

class AutoplayOnOpenRoad : public ::testing::Test {
 protected:
  // Level 1 with these objects standing open, and its first `stages` stages open (with
  // `hrRoomBought`, the HR room of stage 2 stands bought).
  void Open(const std::vector<std::string>& names, bool tutorialPassed = false, int stages = 0,
            bool hrRoomBought = false) {
    scene = std::make_unique<testsupport::BootedGame>(testsupport::ShippedGameWithUpgradesSetup());
    loop = std::make_unique<engine::FrameLoop>(scene->world);
    scene->Run(10);
    // Past the tutorial a rope snaps back at a boundary or too far away, and lingering at a
    // machine takes its rope off.
    scene->saves->state.isTutorialPassed = tutorialPassed;
    scene->saves->state.inLevelSaves.stageCounter = stages;
    // The first machine counts as bought: the tutorial starts at taking the yarn.
    scene->saves->UnlockPlaceByUnlockType(Enums::UnlockType::SewingMachine,
                                          Enums::ObjectName::SewingMachine1);
    if (hrRoomBought)
      scene->saves->UnlockPlaceByUnlockType(Enums::UnlockType::WorkerUpgrade,
                                            Enums::ObjectName::Worker);
    std::string error;
    auto json = ParseJsonText(LevelOneWithOpen(names), "level-1.json", error);
    ASSERT_TRUE(json) << error;
    std::vector<std::string> errors;
    auto level = ParseLevel(*json, "level-1.json", errors);
    ASSERT_TRUE(level && errors.empty()) << (errors.empty() ? "" : errors[0]);
    {
      engine::LifecycleBatch batch;
      ASSERT_NE(LevelLoader::Build(*level), nullptr);
    }
    // The level starts (its saved stages open) before the bot takes the stick.
    for (int i = 0; i < 2; ++i) loop->RunFrame(testsupport::kFrame, [](engine::InputState&) {});
  }

  // Lets the bot play until `done` holds, for at most `seconds` of game time; true when it
  // held. The bot's stick is the only input.
  template <typename Done>
  bool PlayUntil(Done&& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      loop->RunFrame(testsupport::kFrame, [&](engine::InputState& input) {
        input.SetScreenSize({1920.0f, 1080.0f});  // the panels' buttons stand where they are
        bot.Update(input, testsupport::kFrame);
      });
      CheckRopeRule();
    }
    return done();
  }

  // A carried rope never leaves the side of the boundary its roller stands on (it would snap
  // back): the bot keeps it on this side.
  void CheckRopeRule() {
    const FloorView& f = bot.floor();
    if (!f.avatar().carriedRoller) return;
    const glm::vec3 roller = f.rollers()[*f.avatar().carriedRoller].at;
    for (const FloorArea& boundary : f.ropeBoundaries())
      if (boundary.Crosses(roller, f.avatar().at)) ++ropeAcrossBoundary;
  }

  std::unique_ptr<testsupport::BootedGame> scene;
  std::unique_ptr<engine::FrameLoop> loop;
  AutoplayBot bot;
  int ropeAcrossBoundary = 0;
};

TEST_F(AutoplayOnOpenRoad, FeedsTheMachineAndDressesTheModel) {
  Open({"Roller1", "SewingMachine1", "Model1"});
  auto* machine = engine::FindObjectOfType<SewingMachine>();
  auto* model = engine::FindObjectOfType<Model>();
  ASSERT_TRUE(machine && model);

  // The rope is taken and plugged in within the first half minute.
  ASSERT_TRUE(PlayUntil([&] { return machine->ConnectedRopeCount() == 1; }, 30.0f))
      << "the bot never plugged a rope in; its job: " << AutoplayBot::TaskName(bot.CurrentTask());

  // In five minutes the bot has carried several garments to the model, which wears one (or
  // has sold it already).
  const auto delivered = [&] {
    const ClothBox* box = model->GetClothBox();
    return (box ? box->ClothCount() : 0) + (model->CanTakeCloth() ? 1 : 0) + model->SoldCount();
  };
  ASSERT_TRUE(PlayUntil([&] { return delivered() >= 3; }, 300.0f))
      << "delivered " << delivered() << " of " << machine->SewnCount() << " sewn";
  // Customers come and buy what the mannequin wears.
  EXPECT_TRUE(model->CanTakeCloth() || model->SoldCount() > 0);
  // Yarn, machine, box, model: the bot walked the tutorial's steps to its end.
  EXPECT_TRUE(scene->saves->state.isTutorialPassed);
  EXPECT_EQ(ropeAcrossBoundary, 0);
  EXPECT_EQ(bot.stats().jobsGivenUp, 0);
  // Some of the time goes waiting for the one machine: the bot counts it.
  EXPECT_GT(bot.stats().idleSeconds, 1.0);
  EXPECT_LT(bot.stats().idleSeconds, scene->world.TimeData().time);
}

// The style is how the bot plays, not what it can do: the expert sets off at once; the novice
// first takes a moment to make up its mind, and goes on to sell what it sews all the same.
TEST_F(AutoplayOnOpenRoad, TheNoviceTakesAMomentBeforeItSetsOff) {
  struct Case {
    BotStyle style;
    int stillAtLeast, stillAtMost;  // frames at rest before its first step
  };
  const BotStyle novice = BotStyle::Novice();
  // The first frame only looks: the stick is written before the floor is read.
  for (const Case& c : {Case{BotStyle::Expert(), 0, 2},
                        Case{novice, static_cast<int>(novice.reactionMin * 60.0f) - 1,
                             static_cast<int>(novice.reactionMax * 60.0f) + 2}}) {
    SCOPED_TRACE(c.style.name);
    bot = AutoplayBot(c.style, 7);
    Open({"Roller1", "SewingMachine1", "Model1"}, /*tutorialPassed=*/true);
    int still = 0;
    ASSERT_TRUE(PlayUntil(
        [&] {
          if (glm::length(bot.Stick()) > 0.0f) return true;
          ++still;
          return false;
        },
        5.0f));
    EXPECT_GE(still, c.stillAtLeast);
    EXPECT_LE(still, c.stillAtMost);
    auto* model = engine::FindObjectOfType<Model>();
    ASSERT_TRUE(model);
    EXPECT_TRUE(PlayUntil([&] { return model->SoldCount() >= 3; }, 300.0f));
  }
}

}  // namespace

TEST_F(AutoplayOnOpenRoad, WithEveryPadOpenItFeedsEveryMachine) {
  Open({"Roller1", "Roller2", "Roller3", "Roller4", "SewingMachine1", "SewingMachine2",
        "SewingMachine3", "Model1", "Model2", "Model3"},
       /*tutorialPassed=*/true, /*stages=*/3);
  const auto machines = engine::FindObjectsOfType<SewingMachine>();
  ASSERT_EQ(machines.size(), 3u);
  const auto allFed = [&] {
    return std::all_of(machines.begin(), machines.end(),
                       [](const SewingMachine* m) { return m->ConnectedRopeCount() >= 1; });
  };
  ASSERT_TRUE(PlayUntil(allFed, 60.0f)) << "job: " << AutoplayBot::TaskName(bot.CurrentTask());
  // Then the garments of all three reach the models: each wears one, or has sold some.
  const auto models = engine::FindObjectsOfType<Model>();
  const auto reached = [](const Model* m) {
    return (m->CanTakeCloth() ? 1 : 0) + m->SoldCount() + m->GetClothBox()->ClothCount();
  };
  const auto served = [&] {
    return std::count_if(models.begin(), models.end(),
                         [&](const Model* m) { return reached(m) > 0; });
  };
  EXPECT_TRUE(PlayUntil([&] { return served() == 3; }, 240.0f)) << served() << " served";
  // Eight minutes more: the machines sew on, and what they sew reaches the models.
  PlayUntil([] { return false; }, 480.0f);
  int sewn = 0, delivered = 0;
  for (const SewingMachine* m : machines) sewn += m->SewnCount();
  for (const Model* m : models) delivered += reached(m);
  EXPECT_GT(sewn, 20);
  // One pair of hands for three machines (and the money): most of it, not all, gets there.
  EXPECT_GE(delivered * 10, sewn * 6) << delivered << " of " << sewn;
  EXPECT_EQ(ropeAcrossBoundary, 0);
  // Its walks between the machines leave one before they linger long enough to unplug its
  // rope.
  EXPECT_EQ(bot.stats().ropesUnasked, 0);
}

// A busy floor always has clothes to carry; money that pays a pad is spent on it first.
TEST_F(AutoplayOnOpenRoad, ABusyFloorDoesNotKeepItFromBuying) {
  Open({"Roller1", "Roller2", "Roller3", "Roller4", "SewingMachine1", "SewingMachine2",
        "SewingMachine3", "Model1", "Model2", "Model3"},
       /*tutorialPassed=*/true, /*stages=*/3, /*hrRoomBought=*/true);
  const auto machines = engine::FindObjectsOfType<SewingMachine>();
  const auto boxed = [&] {
    int n = 0;
    for (const SewingMachine* m : machines) n += m->ClothCountInClothBox();
    return n;
  };
  // Clothes wait in the boxes: there is carrying to do.
  ASSERT_TRUE(PlayUntil([&] { return boxed() >= 2; }, 300.0f)) << boxed();
  // The stats room's pad is the one left; the money for it comes in.
  UnlockPlace* stats = nullptr;
  for (UnlockPlace* pad : engine::FindObjectsOfType<UnlockPlace>())
    if (pad->unlockType == Enums::UnlockType::PlayerUpgrade) stats = pad;
  ASSERT_NE(stats, nullptr);
  scene->saves->SaveMoney(scene->saves->state.currentCurrencyAmount + stats->GetCost());
  // The walk there and the payments take a few seconds: the carrying waits.
  EXPECT_TRUE(PlayUntil([&] { return !stats->CanGiveMoney(); }, 10.0f))
      << "still to pay " << stats->GetCost() << ", job "
      << AutoplayBot::TaskName(bot.CurrentTask());
}

// Money to spare and a pad still to save for: the bot looks into a station and buys an upgrade
// that leaves the pad within reach, pressing the panel's buy button where it stands.
TEST_F(AutoplayOnOpenRoad, WithMoneyToSpareItBuysAnUpgradeAtAStation) {
  Open({"Roller1", "Roller2", "Roller3", "Roller4", "SewingMachine1", "SewingMachine2",
        "SewingMachine3", "Model1", "Model2", "Model3"},
       /*tutorialPassed=*/true, /*stages=*/3, /*hrRoomBought=*/true);
  UnlockPlace* stats = nullptr;
  for (UnlockPlace* pad : engine::FindObjectsOfType<UnlockPlace>())
    if (pad->unlockType == Enums::UnlockType::PlayerUpgrade) stats = pad;
  ASSERT_NE(stats, nullptr);
  ASSERT_TRUE(PlayUntil([&] { return stats->GetCost() > 0; }, 2.0f));
  // Not enough for the stats room's pad, which the money is kept for.
  scene->saves->SaveMoney(stats->GetCost() - 1);
  engine::LogCapture log;
  ASSERT_TRUE(PlayUntil([&] { return bot.stats().upgradesBought > 0; }, 90.0f))
      << "job " << AutoplayBot::TaskName(bot.CurrentTask());
  PlayUntil([] { return false; }, 1.0f);
  const AutoplayBot::Stats::Purchase& bought = bot.stats().purchases.front();
  EXPECT_FALSE(bought.video);
  EXPECT_GT(bought.price, 0);
  EXPECT_LE(bought.price * 2, stats->GetCost() + 1);  // at most half the pad it saves for
  EXPECT_TRUE(log.ContainsFragment("upgrade_applied_normal"));
  int levels = 0;
  for (const auto& e : scene->saves->state.inLevelSaves.upgradeTypeUpgradeLevelEntries)
    levels += e.upgradeLevel;
  EXPECT_GT(levels, 0);
}
