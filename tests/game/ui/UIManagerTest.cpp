// The panel manager's stack: which panel shows, what is remembered, what going back gives.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameLoop.h"
#include "game/ui/GamePanel.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

using namespace game;
using Type = Panel::Type;

namespace {

// Gives each test a manager with four hidden panels: two full ones (game and sewing) and two that
// always open as popups (offer and rope). Type::Shop gets no panel, and the test of a type without
// one relies on that.
class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    game = Make<GamePanel>(Type::Game);
    ui->gamePanel = game;
    sewing = Make<PanelUpgrade>(Type::UpgradeSewing);
    ui->upgradeBuildingPanel = sewing;
    offer = Make<PanelUpgrade>(Type::OfferModel, true);
    ui->OfferModelPanel = offer;
    rope = Make<PanelUpgrade>(Type::OfferRope, true);
    ui->OfferRopePanel = rope;
    // Records each type the manager reports as opened, in order; a test clears the list first to
    // see only its own step.
    ui->OpenedPanel.push_back([this](Type t) { opened.push_back(t); });
  }

  // A panel; a popup has a dimming backdrop, hidden at first.
  template <typename P>
  P* Make(Type type, bool popup = false) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* panel = go->AddComponent<P>();
    panel->panelType = type;
    panel->isAlwaysPopup = popup;
    // Only popups get a filter, so Dimmed may be asked of offer and rope but not of game or
    // sewing, whose filterImage is never set here.
    if (popup) {
      engine::GameObject* filter = engine::GameObject::Create("Filter");
      filter->SetActive(false);
      panel->filterImage = filter;
    }
    go->SetActive(false);
    return panel;
  }
  static bool Shown(const Panel* p) { return p->gameObject().ActiveSelf(); }
  static bool Dimmed(const Panel* p) { return p->filterImage->ActiveSelf(); }
  // The remembered panels, oldest first. The panel on top is not among them unless it was shown
  // twice.
  std::vector<Type> Stack() const {
    std::vector<Type> out;
    for (Panel* p : ui->PreviousPanels()) out.push_back(p->panelType);
    return out;
  }

  engine::World world;
  engine::FrameLoop loop{world};
  UIManager* ui = nullptr;
  GamePanel* game = nullptr;
  PanelUpgrade* sewing = nullptr;
  PanelUpgrade* offer = nullptr;
  PanelUpgrade* rope = nullptr;
  std::vector<Type> opened;
};

}  // namespace

TEST_F(UIManagerTest, TheFirstPanelIsAFullPanelEvenWhenAskedAsAPopup) {
  // The second argument asks for a popup and the third empties the stack. With nothing underneath,
  // the popup request is dropped, even though this panel is marked as always a popup.
  ui->ShowPanel(Type::OfferModel, true, false);
  EXPECT_FALSE(offer->isCurrentlyPopup);
  EXPECT_EQ(ui->GetCurrentPanelType(), Type::OfferModel);
  EXPECT_TRUE(Shown(offer));
  EXPECT_EQ(ui->ReturnToPreviousPanel(), Type::None);  // nothing to go back to
  EXPECT_TRUE(Shown(offer));
}

TEST_F(UIManagerTest, APopupLiesOverTheGamePanelAndGoingBackReturnsToIt) {
  ui->ShowPanel(Type::Game);
  ui->ShowPanel(Type::OfferModel);  // always a popup
  EXPECT_TRUE(Shown(game));
  EXPECT_TRUE(Shown(offer));
  EXPECT_TRUE(Dimmed(offer));
  EXPECT_TRUE(ui->IsPopupOnTop());
  EXPECT_EQ(Stack(), (std::vector<Type>{Type::Game}));
  EXPECT_EQ(ui->GetLastPanelType(), Type::Game);

  // Forgets the two openings above, so the list shows that going back reports Game as opened
  // although it was never hidden.
  opened.clear();
  EXPECT_EQ(ui->ReturnToPreviousPanel(), Type::Game);
  EXPECT_FALSE(Shown(offer));
  EXPECT_FALSE(Dimmed(offer));
  EXPECT_TRUE(Shown(game));
  EXPECT_EQ(opened, (std::vector<Type>{Type::Game}));
  EXPECT_EQ(ui->GetCurrentPanelType(), Type::Game);
  // The stack is empty by now, so a second closing answers None and leaves the game panel up.
  EXPECT_EQ(ui->ReturnToPreviousPanel(), Type::None);  // two closings in a row
  EXPECT_TRUE(Shown(game));
}

// What becomes of the old top, by the kinds of the old and the new panel.
TEST_F(UIManagerTest, TheOldTopHidesUnlessAPopupComesOverAFullPanel) {
  struct Case {
    const char* name;
    Type first, second;
    bool firstStaysShown;
    Type currentAfterGoingBack;  // a popup gone back to leaves the current full panel as it was
  };
  // The last column follows the newest full panel, not the top one. With rope then offer over
  // Game, no full panel came after Game, so going back to rope still gives Game. With sewing over
  // rope, sewing became current and remains so when rope returns.
  const Case cases[] = {
      {"full over full", Type::UpgradeSewing, Type::Game, false, Type::UpgradeSewing},
      {"popup over full", Type::UpgradeSewing, Type::OfferModel, true, Type::UpgradeSewing},
      {"popup over popup", Type::OfferRope, Type::OfferModel, false, Type::Game},
      {"full over popup", Type::OfferRope, Type::UpgradeSewing, false, Type::UpgradeSewing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the stack here keeps one case's leftovers out of the next.
    ui->ShowPanel(Type::Game, false, true);
    ui->ShowPanel(c.first);
    ui->ShowPanel(c.second);
    Panel* first = c.first == Type::UpgradeSewing ? static_cast<Panel*>(sewing) : rope;
    EXPECT_EQ(Shown(first), c.firstStaysShown);
    // "First previous" is the entry pushed last: the stack holds Game and then c.first, and going
    // back takes c.first.
    EXPECT_EQ(ui->GetFirstPreviousPanelType(), c.first);
    // Going back shows the first again, as what it was.
    EXPECT_EQ(ui->ReturnToPreviousPanel(), c.first);
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(ui->GetCurrentPanelType(), c.currentAfterGoingBack);
  }
}

TEST_F(UIManagerTest, RemovingPreviousPanelsEmptiesTheStackSoGoingBackKeepsThePopup) {
  ui->ShowPanel(Type::Game);
  ui->ShowPanel(Type::UpgradeSewing);
  // The old top is not remembered when the stack is emptied, so sewing is still visible but can no
  // longer be gone back to.
  ui->ShowPanel(Type::OfferModel, true, true);
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(Shown(sewing));  // the full panel under the popup stays
  EXPECT_EQ(ui->ReturnToPreviousPanel(), Type::None);
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Type::OfferModel);
}

TEST_F(UIManagerTest, ShowingTheTopAgainPushesItAndOneGoingBackKeepsItShown) {
  ui->ShowPanel(Type::Game);
  // The top is pushed like any other old top, so Game is both on the stack and on show; going back
  // takes that entry and shows the same panel.
  ui->ShowPanel(Type::Game);
  EXPECT_EQ(Stack(), (std::vector<Type>{Type::Game}));
  EXPECT_TRUE(Shown(game));
  EXPECT_EQ(ui->ReturnToPreviousPanel(), Type::Game);
  EXPECT_TRUE(Shown(game));
}

TEST_F(UIManagerTest, ATypeWithoutAPanelSelectsThePanelSelectedLast) {
  ui->ShowPanel(Type::Shop);  // nothing selected yet: ignored
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Type::None);
  ui->ShowPanel(Type::Game);
  ui->ShowPanel(Type::UpgradeSewing);
  // Sewing was selected last, so it is shown in place of the missing panel. It is thereby pushed
  // over itself, which is why the stack ends with sewing while sewing is also on top.
  ui->ShowPanel(Type::Shop);
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Type::UpgradeSewing);
  EXPECT_EQ(Stack(), (std::vector<Type>{Type::Game, Type::UpgradeSewing}));
}

TEST_F(UIManagerTest, RemoveFromPreviousPanelsDropsEveryEntryOfTheTypeKeepingTheOrder) {
  // The offer is added at the start, in the middle and at the end, so a removal that stopped at
  // its first match would leave one behind.
  ui->AddToPreviousPanels(Type::OfferModel, false, false);
  EXPECT_FALSE(offer->isCurrentlyPopup);  // the bottom entry is a full panel
  ui->AddToPreviousPanels(Type::Game, false, true);
  ui->AddToPreviousPanels(Type::OfferModel, false, false);
  ui->AddToPreviousPanels(Type::UpgradeSewing, false, false);
  ui->AddToPreviousPanels(Type::OfferModel, false, false);
  ui->RemoveFromPreviousPanels(Type::OfferModel);
  EXPECT_EQ(Stack(), (std::vector<Type>{Type::Game, Type::UpgradeSewing}));
}

TEST_F(UIManagerTest, ADelayedReturnAnswersAtOnceAndGoesBackWhenItsGameTimeHasPassed) {
  ui->ShowPanel(Type::Game);
  ui->ShowPanel(Type::UpgradeSewing);
  engine::Time::SetTimeScale(2.0f);
  // The answer names the panel that will come back, while sewing stays on top until the delay is
  // over.
  EXPECT_EQ(ui->ReturnToPreviousPanelWithDelay(0.5f), Type::Game);
  loop.RunFrames(14);  // 0.47 s of game time
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Type::UpgradeSewing);
  // The delay ends at 15 frames (15 x 2/60 = 0.5 s). Checking at 14 and 16 keeps a frame of room
  // on either side, so rounding cannot decide the result.
  loop.RunFrames(2);
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Type::Game);
}

TEST_F(UIManagerTest, EveryPanelOfAnOfferClosesToThePanelBefore) {
  ui->ShowPanel(Type::Game);
  ui->ShowPanel(Type::OfferModel);
  // True while the popup has Game beneath it; once Game stands alone there is nothing to go back
  // to, and the answer turns false.
  EXPECT_TRUE(ui->HasPanelToClose());
  ui->CloseTopPanel();
  EXPECT_EQ(ui->GetTopPanelOrPopupType(), Type::Game);
  EXPECT_FALSE(ui->HasPanelToClose());
}
