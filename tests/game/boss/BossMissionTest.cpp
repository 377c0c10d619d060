// The boss's cloth missions: counting deliveries against the level's demand, the floor
// opening when the last one completes, the box and the HUD rebuilt from the save, the saved
// list put back in id order, and the debug option that completes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "game/boss/BossMissionUi.h"
#include "game/debug/DebugOptions.h"
#include "game/production/ClothController.h"
#include "tests/game/boss/BossFixture.h"

namespace game {
namespace {

class BossMissionTest : public bosstest::BossFloor {
 protected:
  std::string BoxText(int id) { return boxes[static_cast<std::size_t>(id)]->collected->text; }
  // The level left with these missions saved, and the game started again on them.
  void ReloadWith(std::vector<BossMission> missions) {
    BuildLevel();
    SetUpBoxes();
    Saved() = std::move(missions);
    saves->Save();
    DestroyLevel();
    Reboot();
  }
};

// Mission 1 wants 3 pants and mission 0 five T-shirts. The fifth T-shirt completes the last
// mission: the box reads "5 / 5" and the floor opens with it; a sixth is refused.
TEST_F(BossMissionTest, DemandFiveTakesFiveOpensTheFloorOnTheFifthAndRefusesTheSixth) {
  BuildLevel();
  SetUpBoxes();
  struct Offer {
    int box;
    bool refused;
    const char* boxText;
    const char* widget;
    bool completed;
    bool floorOpen;
  };
  const Offer offers[] = {
      {1, false, "1 / 3", "1/3", false, false}, {1, false, "2 / 3", "2/3", false, false},
      {1, false, "3 / 3", "3/3", true, false},  {0, false, "1 / 5", "1/5", false, false},
      {0, false, "2 / 5", "2/5", false, false}, {0, false, "3 / 5", "3/5", false, false},
      {0, false, "4 / 5", "4/5", false, false}, {0, false, "5 / 5", "5/5", true, true},
      {0, true, "5 / 5", "5/5", true, true},    {1, true, "3 / 3", "3/3", true, true},
  };
  int n = 0;
  for (const Offer& o : offers) {
    SCOPED_TRACE(::testing::Message() << "offer " << n++ << " to box " << o.box);
    BossClothBox* box = boxes[static_cast<std::size_t>(o.box)];
    EXPECT_EQ(box->CheckIfCompletedIncreaseCount(), o.refused);
    EXPECT_EQ(BoxText(o.box), o.boxText);
    EXPECT_EQ(Widget(o.box), o.widget);
    EXPECT_EQ(Saved()[static_cast<std::size_t>(o.box)].isCompleted, o.completed);
    EXPECT_EQ(bonus->ActiveSelf(), o.floorOpen);
    EXPECT_EQ(barrier->ActiveSelf(), !o.floorOpen);
  }
  EXPECT_EQ(Saved()[0].collectedMaterials, 5);
}

// A level left with a box partly filled: the reload rebuilds exactly that many clothes in the
// box, one step of the stack apart, and shows the saved count on the box and the HUD.
TEST_F(BossMissionTest, AReloadRebuildsThePartlyFilledBoxExactly) {
  struct Case {
    int collected0, collected1;
    bool floorOpen;
  };
  for (const Case c : {Case{0, 0, false}, Case{3, 1, false}, Case{5, 3, true}}) {
    SCOPED_TRACE(::testing::Message() << c.collected0 << " and " << c.collected1);
    store = std::make_shared<engine::MemoryKeyValueStore>();
    Boot();
    ReloadWith({{c.collected0, 0, false, 5}, {c.collected1, 1, false, 3}});
    SetUpBoxes();
    const int collected[] = {c.collected0, c.collected1};
    for (int id = 0; id < 2; ++id) {
      BossClothBox* box = boxes[static_cast<std::size_t>(id)];
      ASSERT_EQ(box->ClothCount(), collected[id]);
      for (int k = 0; k < collected[id]; ++k) {
        const ClothController* cloth = box->clothList[static_cast<std::size_t>(k)].Get();
        EXPECT_EQ(cloth->transform().Parent(), &box->transform());
        EXPECT_EQ(cloth->clothType, box->clothType);
        EXPECT_NEAR(glm::distance(cloth->transform().LocalPosition(),
                                  box->increaseV * static_cast<float>(k)),
                    0.0f, 1e-4f);
      }
      EXPECT_EQ(BoxText(id), std::to_string(collected[id]) + " / " + (id == 0 ? "5" : "3"));
      EXPECT_EQ(Widget(id), std::to_string(collected[id]) + "/" + (id == 0 ? "5" : "3"));
    }
    EXPECT_EQ(bonus->ActiveSelf(), c.floorOpen) << "a level whose missions were done opens again";
    EXPECT_EQ(barrier->ActiveSelf(), !c.floorOpen);
    DestroyLevel();
  }
}

// Boxes look their mission up by index: a saved list out of id order would credit one box's
// deliveries to another. It is put back in order when the level loads, with a log line.
TEST_F(BossMissionTest, ASavedListOutOfIdOrderIsPutBackInOrderAtLoad) {
  struct Case {
    const char* name;
    std::vector<BossMission> saved;
    int box0, box1;  // what each box shows as collected afterwards
  };
  const Case cases[] = {
      {"swapped", {{2, 1, false, 3}, {4, 0, false, 5}}, 4, 2},
      {"mission 0 missing", {{2, 1, false, 3}}, 0, 2},
      {"twice the same id", {{4, 0, false, 5}, {1, 0, false, 5}, {2, 1, false, 3}}, 4, 2},
      {"a negative id", {{1, -1, false, 5}, {4, 0, false, 5}, {2, 1, false, 3}}, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = std::make_shared<engine::MemoryKeyValueStore>();
    Boot();
    engine::LogCapture log;
    ReloadWith(c.saved);
    SetUpBoxes();
    ASSERT_EQ(Saved().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Saved()[i].id, static_cast<int>(i));
    EXPECT_EQ(boxes[0]->CollectedMaterials(), c.box0);
    EXPECT_EQ(boxes[1]->CollectedMaterials(), c.box1);
    EXPECT_EQ(boxes[0]->ClothCount(), c.box0);
    EXPECT_EQ(boxes[1]->ClothCount(), c.box1);
    bool said = false;
    for (const std::string& line : log.Texts())
      said = said || line.find("saved boss missions were out of order") != std::string::npos;
    EXPECT_TRUE(said);
    // The next delivery lands on the box's own mission.
    EXPECT_FALSE(boxes[1]->CheckIfCompletedIncreaseCount());
    EXPECT_EQ(Saved()[1].collectedMaterials, c.box1 + 1);
    EXPECT_EQ(Saved()[0].collectedMaterials, c.box0);
    DestroyLevel();
  }
}

TEST(RepairBossMissions, SortsFillsAndDropsByIdAndLeavesAnOrderedListAlone) {
  struct Case {
    std::vector<BossMission> saved;
    std::vector<int> ids;        // afterwards
    std::vector<int> collected;  // afterwards
    bool repaired;
  };
  const Case cases[] = {
      {{}, {}, {}, false},
      {{{1, 0, false, 5}, {2, 1, true, 2}}, {0, 1}, {1, 2}, false},
      {{{2, 1, true, 2}, {1, 0, false, 5}}, {0, 1}, {1, 2}, true},
      {{{7, 2, false, 9}}, {0, 1, 2}, {0, 0, 7}, true},
      {{{3, 0, false, 5}, {9, 0, false, 5}}, {0}, {3}, true},
  };
  for (const Case& c : cases) {
    std::vector<BossMission> missions = c.saved;
    const std::string why = RepairBossMissions(missions);
    EXPECT_EQ(!why.empty(), c.repaired) << why;
    std::vector<int> ids, collected;
    for (const BossMission& m : missions)
      ids.push_back(m.id), collected.push_back(m.collectedMaterials);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(collected, c.collected);
  }
}

TEST_F(BossMissionTest, CompleteQuestsCompletesEveryMissionAndOpensTheFloor) {
  BuildLevel();
  SetUpBoxes();
  EXPECT_FALSE(boxes[0]->CheckIfCompletedIncreaseCount());
  DebugOptions options;
  options.CompleteQuests();
  for (const BossMission& m : Saved()) EXPECT_TRUE(m.isCompleted);
  EXPECT_TRUE(bonus->ActiveSelf());
  EXPECT_FALSE(barrier->ActiveSelf());
  EXPECT_TRUE(saves->HasPendingChanges());
}

// The widget: the picture, white unless missions are coloured, and "collected/target".
TEST_F(BossMissionTest, TheHudWidgetShowsItsMissionInItsColourOnlyWhenMissionsAreColoured) {
  for (const bool colored : {false, true}) {
    SCOPED_TRACE(colored);
    store = std::make_shared<engine::MemoryKeyValueStore>();
    Boot();
    BalanceValues values = data->Values();
    values.isBossMissionColored = colored;
    data->Configure(values);
    BuildLevel();
    SetUpBoxes();
    const BossMissionUi* widget = hud->BossMissionUis()[1].Get();
    EXPECT_TRUE(widget->gameObject().ActiveSelf());
    EXPECT_FALSE(hud->BossMissionUis()[2]->gameObject().ActiveSelf()) << "no third mission";
    EXPECT_EQ(widget->image->sprite, "cloth_Pant");
    EXPECT_EQ(widget->image->color, colored ? boxes[1]->widgetColor : glm::vec4(1.0f));
    EXPECT_EQ(widget->TotalMat(), 3);
    EXPECT_EQ(Widget(1), "0/3");
    hud->DisableBossMissionLevelTransition();
    EXPECT_FALSE(widget->gameObject().ActiveSelf());
    DestroyLevel();
  }
}

}  // namespace
}  // namespace game
