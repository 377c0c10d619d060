// The level milestones beside the advertising manager: the first five level starts go to the
// attribution service, each under its own token (build settings).
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BuildConfig.h"
#include "engine/core/World.h"
#include "engine/services/RecordingAttribution.h"
#include "engine/services/Services.h"
#include "game/flow/GameManager.h"
#include "game/services/TundrelAdvertisementManager.h"
#include "support/BootedGame.h"

namespace game {
namespace {

using threadline::build::kMilestoneTokens;

TEST(TundrelAdvertisementManagerMilestone, OnlyLevelCounters1To5SendTheirOwnToken) {
  engine::World world;
  auto attribution = std::make_shared<engine::RecordingAttribution>();
  engine::Services::Of(world).Install({.attribution = attribution});
  struct Case {
    int levelCounter;
    std::optional<int> token;  // index into the build's tokens
  };
  for (const Case c : {Case{-1, {}}, Case{0, {}}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3},
                       Case{5, 4}, Case{6, {}}, Case{100, {}}}) {
    attribution->Clear();
    TundrelAdvertisementManager::SendMilestoneLevelEvent(c.levelCounter);
    const std::vector<std::string> expected =
        c.token ? std::vector<std::string>{kMilestoneTokens[*c.token]} : std::vector<std::string>{};
    EXPECT_EQ(attribution->Tokens(), expected) << "levelCounter " << c.levelCounter;
  }
}

// Five different account tokens of 6 lowercase letters or digits: two milestones under one
// token would count as one.
TEST(TundrelAdvertisementManagerMilestone, TheBuildsTokensAreFiveDistinctAccountTokens) {
  ASSERT_EQ(std::size(kMilestoneTokens), 5u);
  std::set<std::string> distinct;
  for (const char* token : kMilestoneTokens) {
    const std::string text = token;
    EXPECT_EQ(text.size(), 6u) << text;
    for (char c : text) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << text;
    distinct.insert(text);
  }
  EXPECT_EQ(distinct.size(), 5u);
}

// The level flow sends it: the first play's start (counter 0) is no milestone, the start after
// the first level change (counter 1) is the first.
TEST(TundrelAdvertisementManagerMilestone, TheStartAfterTheFirstLevelChangeIsTheFirstMilestone) {
  testsupport::BootedGame scene;
  scene.Run(10);
  EXPECT_TRUE(scene.attribution->Tokens().empty());
  GameManager::ChangeNextScene();
  for (int frame = 0; frame < 600 && GameManager::LevelChangeInProgress(); ++frame) scene.Run(1);
  ASSERT_EQ(scene.saves->state.levelCounter, 1);
  EXPECT_EQ(scene.attribution->Tokens(), std::vector<std::string>{kMilestoneTokens[0]});
}

}  // namespace
}  // namespace game
