// Hiring on a small level played headless in the booted game: the HR room's station, the
// workers' spawner with its five workers, a machine and a model; the hiring area opens with
// the level. Job seekers come after the balance's cooldown when a rewarded video could be
// shown, follow the avatar and open the hiring popup; a hire or a decline schedules the next.
// Frames are fixed 1/60 s of real time; some cases run the game faster to tell game time
// (the cooldown) from real time (the job seeker's patience).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/services/ScriptedAdMediation.h"
#include "engine/time/Time.h"
#include "game/balance/Upgrade.h"
#include "game/boot/LevelLoader.h"
#include "game/content/LevelDefinition.h"
#include "game/core/PoolManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystickMovement.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/production/SewingMachine.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"
#include "game/unlocks/UpgradableObjectUpgradeBox.h"
#include "game/workers/OfferWorker.h"
#include "game/workers/PlayerUpgradesWorker.h"
#include "game/workers/Worker.h"
#include "game/workers/WorkerSpawner.h"
#include "game/workers/WorkerStackController.h"
#include "support/BootedGame.h"

using namespace game;

namespace {

constexpr float kCooldown = 10.0f;
constexpr glm::vec3 kComeIn{-11.1f, 0.0f, -2.0f};  // the entrance's marker

constexpr const char* kLevel = R"({
  "name": "Hiring", "upgradesLevel": 1,
  "floor": {"size": [24, 18]},
  "player": {"position": [0, -4]},
  "objects": [
    {"prefab": "SewingMachine", "position": [-6, 5], "fields": {"objectName": "SewingMachine1"}},
    {"prefab": "Model", "position": [6, 3], "yaw": 90, "fields": {"objectName": "Model1"}},
    {"prefab": "UpgradePad", "name": "HRRoom", "position": [-8, -6],
     "fields": {"panelType": "WorkerUpgrade", "fillSpeed": 2}},
    {"prefab": "WorkerSpawner", "name": "Workers", "position": [-8, -6],
     "fields": {"entrance": {"position": [-11.8, -2], "yaw": 90},
                "workers": [[-10, -8], [-9, -8], [-8, -8], [-7, -8], [-6, -8]]}},
    {"prefab": "Decoration", "name": "Fence", "position": [0, 8]}
  ],
  "areaOpen": [{"itemsToOpen": ["Workers"]}],
  "areaClose": ["Fence"]
})";

class HiringScenario : public ::testing::Test {
 public:
  void SetUp() override {
    ads->interstitialReady = false;  // no timed interstitial holds the world meanwhile
    scene.Run(10);
    scene.saves->state.isTutorialPassed = true;
    scene.saves->state.inLevelSaves.stageCounter = 1;  // the hiring area opens with the level
    Build();
  }
  void Build() {
    std::string error;
    auto json = ParseJsonText(kLevel, "hiring.json", error);
    ASSERT_TRUE(json) << error;
    std::vector<std::string> errors;
    auto level = ParseLevel(*json, "hiring.json", errors);
    ASSERT_TRUE(level && errors.empty()) << (errors.empty() ? "" : errors[0]);
    {
      engine::LifecycleBatch batch;
      ASSERT_NE(LevelLoader::Build(*level), nullptr);
    }
    Frames(2);
    spawner = engine::FindObjectOfType<WorkerSpawner>(true);
    upgrades = engine::FindObjectOfType<PlayerUpgradesWorker>(true);
    ASSERT_TRUE(spawner && upgrades);
    ui = UIManager::Instance();
  }

  static BootSceneSetup Setup(std::shared_ptr<engine::ScriptedAdMediation> ads) {
    BootSceneSetup setup = testsupport::ShippedGameWithUpgradesSetup();
    setup.services.adMediation = std::move(ads);
    setup.balance.helperAIApproachCooldown = kCooldown;
    return setup;
  }

  void Frames(int n) { scene.Run(n); }
  void Run(float realSeconds) { Frames(static_cast<int>(realSeconds * 60.0f + 0.5f)); }
  bool RunUntil(const std::function<bool()>& done, float realSeconds) {
    for (int i = 0; i < static_cast<int>(realSeconds * 60.0f); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool PopupOpen() const { return ui->GetTopPanelOrPopupType() == Panel::Type::HireMePopup; }
  UpgradesContainerUpgradeHolder* PopupEntry() const {
    PanelUpgrade* panel = ui->GetCurrentPanelAsPanelUpgrade();
    if (!panel || panel->panelType != Panel::Type::HireMePopup) return nullptr;
    const auto holders = panel->GetUpgradesContainer()->Holders();
    return holders.empty() ? nullptr : holders.front();
  }
  bool AvatarCanMove() const { return Player::Instance()->PlayerJoystickMovement()->canMove(); }
  int ActiveWorkers() const {
    int n = 0;
    for (const auto& w : spawner->workers) n += w->gameObject().ActiveSelf() ? 1 : 0;
    return n;
  }
  // Waits out the cooldown until the job seeker has caught up with the avatar.
  OfferWorker* SeekerAtThePopup() {
    EXPECT_TRUE(RunUntil([&] { return PopupOpen(); }, kCooldown + 20.0f));
    return spawner->JobSeeker();
  }

  std::shared_ptr<engine::ScriptedAdMediation> ads =
      std::make_shared<engine::ScriptedAdMediation>();
  testsupport::BootedGame scene{Setup(ads)};
  WorkerSpawner* spawner = nullptr;
  PlayerUpgradesWorker* upgrades = nullptr;
  UIManager* ui = nullptr;
};

// The visit: after the cooldown in game time (the game runs twice as fast: half the real
// time) a job seeker comes in at the entrance, walks to the avatar and offers itself.
TEST_F(HiringScenario, AJobSeekerComesAfterTheCooldownAndOffersItself) {
  engine::LogCapture log;
  EXPECT_TRUE(spawner->IsCountingDown()) << "the hiring area's opening starts the countdown";
  engine::Time::SetTimeScale(2.0f);
  Run(kCooldown / 2.0f - 0.2f);
  EXPECT_EQ(spawner->JobSeeker(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return spawner->JobSeeker() != nullptr; }, 0.4f));
  OfferWorker* seeker = spawner->JobSeeker();
  EXPECT_LT(glm::distance(seeker->transform().Position(), kComeIn), 0.3f) << "at the entrance";
  Frames(1);
  EXPECT_EQ(seeker->Target(), &Player::Instance()->transform()) << "it follows the avatar";
  engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(RunUntil([&] { return PopupOpen(); }, 20.0f));
  EXPECT_TRUE(seeker->IsReached());
  EXPECT_EQ(upgrades->offerWorker.Get(), seeker);
  EXPECT_FALSE(AvatarCanMove());
  EXPECT_TRUE(Player::Instance()->isPopUpOn);
  ASSERT_NE(PopupEntry(), nullptr);
  EXPECT_EQ(PopupEntry()->obj.Get(), upgrades);
  EXPECT_TRUE(log.Contains("Tundrel: worker_offered level 0 {area: 1}"));
  EXPECT_FALSE(spawner->IsCountingDown()) << "one visit at a time";
}

// Accepted by a video: the job seeker becomes worker 1 where it stood, the popup closes, the
// avatar is free and the next visit counts down.
TEST_F(HiringScenario, AHireByVideoPutsTheNewWorkerWhereTheJobSeekerStood) {
  OfferWorker* seeker = SeekerAtThePopup();
  ASSERT_NE(seeker, nullptr);
  const glm::vec3 stood = seeker->transform().Position();
  engine::LogCapture log;
  PopupEntry()->OnUpgradeButtonRewardedClicked();
  ads->Finish();
  Frames(2);
  EXPECT_EQ(upgrades->Hire(), 1);
  EXPECT_EQ(ActiveWorkers(), 1);
  EXPECT_LT(glm::distance(spawner->workers[0]->transform().Position(), stood), 0.3f);
  EXPECT_EQ(spawner->JobSeeker(), nullptr);
  EXPECT_FALSE(upgrades->offerWorker);
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(AvatarCanMove());
  EXPECT_FALSE(Player::Instance()->isPopUpOn);
  EXPECT_TRUE(spawner->IsCountingDown());
  EXPECT_TRUE(log.Contains("Tundrel: worker_offer_accepted level 0 {area: 1}"));
  // Tuned like every hired worker: the level's first capacity and speed values.
  EXPECT_EQ(spawner->workers[0]->StackController()->Capacity(), upgrades->Capacity());
  EXPECT_FLOAT_EQ(spawner->workers[0]->gameObject().GetComponent<engine::NavMeshAgent>()->speed,
                  upgrades->Speed() * 0.5f);
}

// "No thanks", the popup's close button and the pad's B all decline: the job seeker goes,
// the avatar is free, the refusal is reported and the next visit counts down.
TEST_F(HiringScenario, DecliningSendsTheJobSeekerAwayAndSchedulesTheNext) {
  struct Case {
    const char* how;
    std::function<void(HiringScenario&)> decline;
  };
  const Case cases[] = {
      {"no thanks", [](HiringScenario& t) { t.PopupEntry()->OnCloseButtonClicked(); }},
      {"close button",
       [](HiringScenario& t) { t.ui->GetCurrentPanelAsPanelUpgrade()->OnCloseButtonClicked(); }},
      {"escape", [](HiringScenario& t) { t.ui->CloseTopPanel(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_NE(SeekerAtThePopup(), nullptr);
    engine::LogCapture log;
    c.decline(*this);
    Frames(2);
    EXPECT_EQ(spawner->JobSeeker(), nullptr);
    EXPECT_FALSE(upgrades->offerWorker);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::Game) << "one step back, no more";
    EXPECT_TRUE(AvatarCanMove());
    EXPECT_EQ(upgrades->Hire(), 0);
    EXPECT_TRUE(spawner->IsCountingDown());
    EXPECT_EQ(log.Count("Tundrel: worker_offer_rejected level 0 {area: 1}"), 1u);
  }
}

// With no video to offer nobody comes, and nothing more is scheduled until the area opens
// again; with five workers hired not even the countdown starts.
TEST_F(HiringScenario, NoVideoOrFiveWorkersMeansNoVisit) {
  ads->rewardedReady = false;
  Run(kCooldown + 1.0f);
  EXPECT_EQ(spawner->JobSeeker(), nullptr);
  EXPECT_FALSE(spawner->IsCountingDown());

  ads->rewardedReady = true;
  upgrades->updateHire->Apply(upgrades->objectName, 5);
  upgrades->CheckUpgrades();
  EXPECT_EQ(upgrades->Hire(), 5);
  EXPECT_EQ(ActiveWorkers(), 5);
  spawner->StartCountDown();
  EXPECT_FALSE(spawner->IsCountingDown());
  spawner->SpawnOfferWorker();
  Run(kCooldown + 1.0f);
  EXPECT_EQ(spawner->JobSeeker(), nullptr);
}

// A job seeker that catches up while another popup is open stands for 5 s of real time (the
// game running four times faster changes nothing), then follows again and offers itself once
// the popup has closed.
TEST_F(HiringScenario, AJobSeekerWaitsFiveRealSecondsWhileAnotherPopupIsOpen) {
  Player::Instance()->isPopUpOn = true;
  ASSERT_TRUE(RunUntil([&] { return spawner->JobSeeker() != nullptr; }, kCooldown + 1.0f));
  OfferWorker* seeker = spawner->JobSeeker();
  ASSERT_TRUE(RunUntil([&] { return seeker->IsReached(); }, 20.0f));
  engine::Animator* animator = seeker->gameObject().GetComponentInChildren<engine::Animator>();
  EXPECT_FALSE(animator->GetBool(OfferWorker::kMoveId));
  EXPECT_FALSE(PopupOpen());
  engine::Time::SetTimeScale(4.0f);
  // Standing still for five real seconds; then it follows again, and (the popup still open,
  // the avatar beside it) stops again at once.
  bool followedEarly = false, followedAgain = false;
  for (int frame = 1; frame <= 6 * 60; ++frame) {
    Frames(1);
    const bool moving = !seeker->IsReached() || animator->GetBool(OfferWorker::kMoveId);
    if (frame < 5 * 60 - 2) followedEarly |= moving;
    if (frame >= 5 * 60 - 2 && frame <= 5 * 60 + 2) followedAgain |= moving;
  }
  EXPECT_FALSE(followedEarly) << "five seconds of real time, not of game time";
  EXPECT_TRUE(followedAgain);
  EXPECT_TRUE(seeker->IsReached());
  engine::Time::SetTimeScale(1.0f);
  Player::Instance()->isPopUpOn = false;
  EXPECT_TRUE(RunUntil([&] { return PopupOpen(); }, 7.0f));
}

// A capacity level bought in the HR room reaches every hired worker at once; what they carry
// stays on their stacks.
TEST_F(HiringScenario, RaisingTheCapacityMidCarryKeepsTheLoads) {
  upgrades->updateHire->Apply(upgrades->objectName, 2);
  upgrades->CheckUpgrades();
  ASSERT_EQ(ActiveWorkers(), 2);
  const int before = upgrades->Capacity();
  // Two clothes in the machine's box: the first worker goes and takes them.
  auto* machine = engine::FindObjectOfType<SewingMachine>();
  ASSERT_NE(machine, nullptr);
  ClothBox* box = machine->GetClothBox();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* cloth =
        PoolManager::Instance()->Spawn(Pools::Types::Tshirt, box->transform().Position());
    cloth->transform().SetParent(&box->transform());
    box->AddNewCloth(cloth->GetComponent<ClothController>());
  }
  const auto loads = [&] {
    std::vector<int> carried;
    for (int i = 0; i < 2; ++i)
      carried.push_back(spawner->workers[i]->StackController()->StackCount());
    return carried;
  };
  ASSERT_TRUE(RunUntil([&] { return loads()[0] + loads()[1] == 2; }, 30.0f));
  const std::vector<int> carried = loads();
  upgrades->updateCapacity->Apply(upgrades->objectName, 1);
  upgrades->CheckUpgrades();
  EXPECT_GT(upgrades->Capacity(), before);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(spawner->workers[i]->StackController()->Capacity(), upgrades->Capacity()) << i;
  EXPECT_EQ(loads(), carried);
}

// The HR room's station lists the workers' upgrades (hire, capacity, speed) for the player's
// worker upgrades.
TEST_F(HiringScenario, TheHRStationOpensTheWorkerPanel) {
  UpgradableObjectUpgradeBox* station = nullptr;
  for (auto* box : engine::FindObjectsOfType<UpgradableObjectUpgradeBox>())
    if (box->panelType == static_cast<int>(Panel::Type::WorkerUpgrade)) station = box;
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->Object(), upgrades);
  const glm::vec3 at = station->transform().Position();
  Player::Instance()->transform().SetPosition(at);
  Run(0.8f);  // fill speed 2: half a second of standing
  ASSERT_EQ(ui->GetTopPanelOrPopupType(), Panel::Type::WorkerUpgrade);
  std::vector<UpgradeType> listed;
  for (auto* holder : ui->GetCurrentPanelAsPanelUpgrade()->GetUpgradesContainer()->Holders()) {
    listed.push_back(holder->CurrentUpgrade()->upgradeType);
    EXPECT_EQ(holder->obj.Get(), upgrades);
  }
  EXPECT_EQ(listed, (std::vector<UpgradeType>{UpgradeType::WorkerHire, UpgradeType::WorkerCapacity,
                                              UpgradeType::WorkerSpeed}));
}

}  // namespace
