// The offer clocks of models, rollers and machines, the seasonal sale and brand visitors'
// schedules and their power-ups, driven in game time through the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/balance/BalanceValues.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/offers/BrandOfferManager.h"
#include "game/offers/BrandOfferSpawner.h"
#include "game/offers/ModelManager.h"
#include "game/offers/OfferBrand.h"
#include "game/offers/OfferLedger.h"
#include "game/offers/OfferShopEvent.h"
#include "game/offers/RopeOfferValueInfinite.h"
#include "game/offers/ShopEventsOfferSpawner.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Model.h"
#include "game/ui/GamePanel.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// One frame either way: the clocks add up frames of game time.
constexpr double kSlack = 2.0 * kFrame;

std::shared_ptr<Upgrade> MakeUpgrade(UpgradeType type) {
  auto upgrade = std::make_shared<Upgrade>();
  upgrade->upgradeType = type;
  upgrade->upgradeValues = {0, 1};
  return upgrade;
}

// The managers the clocks meet on a level: save, balance, the offer upgrades, panels for every
// offer popup, the avatar, and the four clocks with the two visitor spawners.
class OfferClocks : public ::testing::Test {
 public:
  void SetUp() override { Build(BalanceValues{}); }
  void TearDown() override {
    loop.reset();
    world.reset();
  }
  // A fresh world with these balance values (and the first offers made, or not).
  void TearDownAndBuild(const BalanceValues& balance, bool flagsSet = true) {
    TearDown();
    modelList.clear();
    machineList.clear();
    Build(balance, flagsSet);
  }

  void Build(const BalanceValues& balance, bool flagsSet = true, bool withSpawners = true) {
    world = std::make_unique<engine::World>();
    loop = std::make_unique<engine::FrameLoop>(*world);
    store = std::make_shared<engine::MemoryKeyValueStore>();
    engine::Services::Current().Install({.keyValueStore = store});
    engine::Random::InitState(7);
    BuildFloor(balance, withSpawners);
    // The record is loaded when the save manager wakes: the first offers are marked after.
    saves->state.isModelOffered = saves->state.isRopeOffered = flagsSet;
    saves->state.isInfiniteRopeOffered = saves->state.isBrandOffered = flagsSet;
  }

  void BuildFloor(const BalanceValues& balance, bool withSpawners) {
    engine::LifecycleBatch batch;
    auto* managers = engine::GameObject::Create("Managers");
    auto* upgrades = managers->AddComponent<GameUpgradesManager>();
    std::vector<std::shared_ptr<Upgrade>> set;
    for (UpgradeType t :
         {UpgradeType::ModelOffer, UpgradeType::RopeOffer, UpgradeType::RopeOfferInfinite,
          UpgradeType::BlackFriday, UpgradeType::SummerSale, UpgradeType::WinterSale,
          UpgradeType::PrideMonthSale, UpgradeType::OfferBrand})
      set.push_back(MakeUpgrade(t));
    upgrades->levelsAndUpgrades = {{1, set}};
    upgrades->SetLevelUpgrades(1);
    saves = managers->AddComponent<SaveManager>();
    saves->writeMode = SaveWriter::Mode::Synchronous;
    data = managers->AddComponent<GameDataManager>(balance);
    data->useRemoteConfigs = false;
    models = managers->AddComponent<ModelManager>();
    infinite = managers->AddComponent<RopeOfferValueInfinite>();
    brands = managers->AddComponent<BrandOfferManager>();

    ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    ui->OfferModelPanel = Panel(Panel::Type::OfferModel);
    ui->BlackFridayPanel = Panel(Panel::Type::BlackFriday);
    ui->SummerSalePanel = Panel(Panel::Type::SummerSale);
    ui->WinterSalePanel = Panel(Panel::Type::WınterSale);
    ui->PrideMonthSalePanel = Panel(Panel::Type::PrideMonth);
    ui->OfferBrandPanel = Panel(Panel::Type::OfferBrand);
    auto* gamePanel = engine::GameObject::Create("GamePanel")->AddComponent<GamePanel>();
    gamePanel->panelType = Panel::Type::Game;
    ui->gamePanel = gamePanel;
    ui->ShowPanel(Panel::Type::Game);
    avatar = engine::GameObject::Create("Avatar")->AddComponent<Player>();
    avatar->transform().SetPosition({30.0f, 0.0f, 30.0f});

    if (!withSpawners) return;
    sale = Spawner<ShopEventsOfferSpawner, OfferShopEvent>("Sales");
    brandVisits = Spawner<BrandOfferSpawner, OfferBrand>("Brands");
  }

  template <typename S, typename V>
  S* Spawner(const std::string& name) {
    auto* root = engine::GameObject::Create(name);
    auto* spawner = root->AddComponent<S>();
    spawner->objectName = Enums::ObjectName::Player;
    auto* visitor = engine::GameObject::Create(name + "Visitor", &root->transform());
    visitor->SetActive(false);
    visitor->AddComponent<V>();
    return spawner;
  }
  static engine::GameObject* Visitor(engine::Component* spawner) {
    return &spawner->transform().GetChild(0)->gameObject();
  }

  PanelUpgrade* Panel(Panel::Type type) {
    auto* object = engine::GameObject::Create("Panel" + std::to_string(static_cast<int>(type)));
    object->AddComponent<UpgradesContainer>();
    auto* panel = object->AddComponent<PanelUpgrade>();
    panel->panelType = type;
    object->SetActive(false);
    return panel;
  }

  // A model that registers when it first runs, with its offer icon.
  Model* AddModel() {
    auto* object = engine::GameObject::Create("Model" + std::to_string(modelList.size()));
    auto* icon = engine::GameObject::Create("OfferPopUp", &object->transform());
    icon->SetActive(false);
    auto* model = object->AddComponent<Model>();
    model->objectName = static_cast<Enums::ObjectName>(modelList.size());
    model->offerPopUp = icon;
    model->updateOffer = MakeUpgrade(UpgradeType::ModelOffer);
    modelList.push_back(model);
    loop->RunFrame(kFrame);
    return model;
  }
  // A roller known to the clock only (its object never runs: no spool to build).
  RollerController* AddRoller() {
    auto* object = engine::GameObject::Create("Roller");
    object->SetActive(false);
    auto* icon = engine::GameObject::Create("OfferPopUp", &object->transform());
    icon->SetActive(false);
    auto* roller = object->AddComponent<RollerController>();
    roller->offerPopUp = icon;
    infinite->AddToRopeList(roller);
    return roller;
  }
  // A machine that registers when it first runs, with its offer icon and its press.
  SewingMachine* AddMachine() {
    auto* object = engine::GameObject::Create("Machine");
    auto* icon = engine::GameObject::Create("OfferPopUp", &object->transform());
    icon->SetActive(false);
    auto* press = engine::GameObject::Create("Stamp", &object->transform());
    press->transform().SetPosition({0.0f, -4.0f, 0.0f});
    press->SetActive(false);
    auto* machine = object->AddComponent<SewingMachine>();
    machine->objectName = static_cast<Enums::ObjectName>(30 + machineList.size());
    machine->offerPopUp = icon;
    machine->stampObj = press;
    machineList.push_back(machine);
    loop->RunFrame(kFrame);
    return machine;
  }

  static bool Shown(const engine::ObjectRef<engine::GameObject>& icon) {
    return icon && icon->ActiveSelf();
  }
  double Now() const { return engine::Time::GameTimeAsDouble() - start; }
  void Mark() { start = engine::Time::GameTimeAsDouble(); }
  // Frames until `done` holds (at most `seconds` of game time); the time it took.
  template <typename F>
  std::optional<double> RunUntil(F&& done, double seconds) {
    const double from = Now();
    while (Now() - from < seconds) {
      loop->RunFrame(kFrame);
      if (done()) return Now();
    }
    return std::nullopt;
  }
  void Run(double seconds) {
    loop->RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
  }
  bool AnyModelOffered() const {
    for (const Model* m : modelList)
      if (Shown(m->offerPopUp)) return true;
    return false;
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::FrameLoop> loop;
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  SaveManager* saves = nullptr;
  GameDataManager* data = nullptr;
  ModelManager* models = nullptr;
  RopeOfferValueInfinite* infinite = nullptr;
  BrandOfferManager* brands = nullptr;
  ShopEventsOfferSpawner* sale = nullptr;
  BrandOfferSpawner* brandVisits = nullptr;
  UIManager* ui = nullptr;
  Player* avatar = nullptr;
  std::vector<Model*> modelList;
  std::vector<SewingMachine*> machineList;
  double start = 0.0;
};

TEST_F(OfferClocks, AModelOfferComesAt120GoesAt150AndTheNextComesAt270) {
  for (int i = 0; i < 3; ++i) AddModel();
  Mark();
  const auto given = RunUntil([&] { return AnyModelOffered(); }, 200.0);
  ASSERT_TRUE(given);
  EXPECT_NEAR(*given, 120.0, kSlack);
  EXPECT_TRUE(models->IsOfferGived());
  const auto gone = RunUntil([&] { return !AnyModelOffered(); }, 100.0);
  ASSERT_TRUE(gone);
  EXPECT_NEAR(*gone, 150.0, kSlack);
  EXPECT_FALSE(models->IsOfferGived());
  const auto next = RunUntil([&] { return AnyModelOffered(); }, 200.0);
  ASSERT_TRUE(next);
  EXPECT_NEAR(*next, 270.0, kSlack);
  const OfferLedger::Counts& counts = OfferLedger::Current().Of(OfferLedger::Kind::Model);
  EXPECT_EQ(counts.offered, 2);
  EXPECT_EQ(counts.withdrawn, 1);
}

TEST_F(OfferClocks, AModelOfferTakenAfterTenSecondsHoldsTheClockForItsPowerUp) {
  for (int i = 0; i < 3; ++i) AddModel();
  Mark();
  ASSERT_TRUE(RunUntil([&] { return AnyModelOffered(); }, 200.0));
  Run(10.0);
  // Taken: its panel hides the icon, the entry starts the power-up.
  Model* model = models->CurrentModel();
  ASSERT_NE(model, nullptr);
  model->offerPopUp->SetActive(false);
  model->CheckUpgrades();
  const float held = models->Clock();
  EXPECT_NEAR(held, 10.0f, 0.05f);
  Run(44.5);
  EXPECT_TRUE(models->_isOfferTime);
  EXPECT_FLOAT_EQ(models->Clock(), held);
  // After 45 s it runs from 10 s and withdraws the spent offer 20 s later.
  const auto withdrawn = RunUntil([&] { return !models->IsOfferGived(); }, 60.0);
  ASSERT_TRUE(withdrawn);
  EXPECT_NEAR(*withdrawn, 120.0 + 10.0 + 45.0 + 20.0, 3 * kSlack);
  const auto next = RunUntil([&] { return AnyModelOffered(); }, 200.0);
  ASSERT_TRUE(next);
  EXPECT_NEAR(*next - *withdrawn, 120.0, kSlack);
  EXPECT_EQ(OfferLedger::Current().Of(OfferLedger::Kind::Model).withdrawn, 0);
}

TEST_F(OfferClocks, TheModelClockWaitsForTheThirdModelAndForTheFirstOffer) {
  BalanceValues balance;
  TearDownAndBuild(balance, /*flagsSet=*/false);
  AddModel();
  AddModel();
  Run(150.0);
  EXPECT_FALSE(AnyModelOffered());
  EXPECT_FLOAT_EQ(models->Clock(), 0.0f);
  AddModel();
  // Three models, but no first offer yet: the clock waits for the saved flag.
  Run(150.0);
  EXPECT_FALSE(AnyModelOffered());
  saves->state.isModelOffered = true;
  Mark();
  const auto given = RunUntil([&] { return AnyModelOffered(); }, 200.0);
  ASSERT_TRUE(given);
  // Seen within one look (every 10 s), then the full count-down.
  EXPECT_GE(*given, 120.0 - kSlack);
  EXPECT_LE(*given, 130.0 + kSlack);
}

TEST_F(OfferClocks, NoRollerFreeForTheEndlessSpoolGivesNothingAndTriesAgain) {
  RollerController* a = AddRoller();
  RollerController* b = AddRoller();
  a->ropeOfferType = RollerController::RopeOfferType::IncreaseValue;
  b->ropeOfferType = RollerController::RopeOfferType::IncreaseValue;
  Mark();
  Run(120.0 + kFrame * 3);
  EXPECT_FALSE(infinite->IsOfferGived());
  EXPECT_LT(infinite->Clock(), 1.0f);
  EXPECT_FALSE(Shown(a->offerPopUp) || Shown(b->offerPopUp));
  b->ropeOfferType = RollerController::RopeOfferType::None;
  const auto given = RunUntil([&] { return infinite->IsOfferGived(); }, 200.0);
  ASSERT_TRUE(given);
  EXPECT_NEAR(*given, 240.0, kSlack);
  EXPECT_EQ(infinite->CurrentRope(), b);
  EXPECT_EQ(b->ropeOfferType, RollerController::RopeOfferType::Infinite);
  EXPECT_TRUE(Shown(b->offerPopUp));
}

TEST_F(OfferClocks, TheSaleVisitorWaitsForAModelOfferToGoAndComesTheFrameAfter) {
  for (int i = 0; i < 4; ++i) AddModel();
  Mark();
  // The model offer comes at 120 s, before the sale's visitor (its clock started a frame
  // later); the sale clock passes 120 s while the model offer is out.
  ASSERT_TRUE(RunUntil([&] { return models->IsOfferGived(); }, 130.0));
  EXPECT_FALSE(sale->IsOfferGived());
  Run(5.0);
  EXPECT_GE(sale->Clock(), 120.0f);
  EXPECT_FALSE(Visitor(sale)->ActiveSelf());
  models->SetIsOfferGived(false);  // declined
  loop->RunFrame(kFrame);
  EXPECT_TRUE(sale->IsOfferGived());
  EXPECT_TRUE(Visitor(sale)->ActiveSelf());
  // While the sale visitor is out, the model clock is held.
  const float held = models->Clock();
  Run(30.0);
  EXPECT_FLOAT_EQ(models->Clock(), held);
}

TEST_F(OfferClocks, TheFourthModelLetsTheSaleClockRun) {
  for (int i = 0; i < 3; ++i) AddModel();
  Run(200.0);
  EXPECT_FLOAT_EQ(sale->Clock(), 0.0f);
  EXPECT_FALSE(sale->IsOfferGived());
  // No model offers in the way: the model clock waits for its first offer.
  saves->state.isModelOffered = false;
  TearDownAndBuild(BalanceValues{}, /*flagsSet=*/false);
  for (int i = 0; i < 4; ++i) AddModel();
  Mark();
  const auto sent = RunUntil([&] { return Visitor(sale)->ActiveSelf(); }, 200.0);
  ASSERT_TRUE(sent);
  EXPECT_NEAR(*sent, 120.0, kSlack);
}

TEST_F(OfferClocks, TheSalesTakeTurnsFromTheSavedIndex) {
  for (int i = 0; i < 4; ++i) AddModel();
  saves->state.shopEventOfferIndex = 3;
  struct Turn {
    Panel::Type shown;
    int nextIndex;
  };
  for (const Turn& turn : {Turn{Panel::Type::PrideMonth, 0}, Turn{Panel::Type::BlackFriday, 1},
                           Turn{Panel::Type::SummerSale, 2}}) {
    SCOPED_TRACE(static_cast<int>(turn.shown));
    sale->OpenPopUp();
    EXPECT_EQ(ui->GetCurrentPanelType(), turn.shown);
    EXPECT_EQ(saves->state.shopEventOfferIndex, turn.nextIndex);
    ui->ReturnToPreviousPanel();
  }
}

TEST_F(OfferClocks, TakingTheSaleBurnsEveryModelForItsPowerUpEvenWithoutAVideo) {
  for (int i = 0; i < 4; ++i) AddModel();
  sale->SpawnShopOfferWorker();
  sale->OpenPopUp();
  // The entry calls it after the attempt, whatever the video did.
  sale->CheckUpgrades();
  EXPECT_TRUE(sale->_isOfferTime);
  Run(44.0);
  EXPECT_TRUE(sale->_isOfferTime);
  EXPECT_FLOAT_EQ(sale->Clock(), 0.0f);
  Run(1.1);
  EXPECT_FALSE(sale->_isOfferTime);
  EXPECT_FALSE(sale->IsOfferGived());
  const OfferLedger::Counts& counts = OfferLedger::Current().Of(OfferLedger::Kind::Sale);
  EXPECT_EQ(counts.taken, 1);
  EXPECT_NEAR(counts.powerUpSeconds, 45.0, 0.1);
}

TEST_F(OfferClocks, TheBrandOfferStampsEveryMachineForSixtySeconds) {
  // No one-machine offer yet: its clock waits, so the visitor has the floor to itself.
  saves->state.isBrandOffered = false;
  for (int i = 0; i < 3; ++i) AddMachine();
  Mark();
  const auto sent = RunUntil([&] { return Visitor(brandVisits)->ActiveSelf(); }, 200.0);
  ASSERT_TRUE(sent);
  EXPECT_NEAR(*sent, 120.0, kSlack);
  saves->state.isBrandOffered = true;
  brandVisits->OpenPopUp();
  EXPECT_EQ(ui->GetCurrentPanelType(), Panel::Type::OfferBrand);
  const int brand = brandVisits->CurrentBrand();
  EXPECT_EQ(brands->currentSprite,
            brands->brandStructList[static_cast<std::size_t>(brand)].brandTextures);
  brandVisits->CheckUpgrades();
  Run(1.0);
  for (const SewingMachine* m : machineList) EXPECT_TRUE(m->stamping);
  Run(58.0);
  for (const SewingMachine* m : machineList) EXPECT_TRUE(m->stamping);
  EXPECT_FLOAT_EQ(brandVisits->Clock(), 0.0f);
  // The one-machine clock started meanwhile, but is held while the brand visit runs.
  EXPECT_TRUE(brands->startTimer);
  EXPECT_FLOAT_EQ(brands->Clock(), 0.0f);
  Run(1.6);
  for (const SewingMachine* m : machineList) EXPECT_FALSE(m->stamping);
  EXPECT_FALSE(brandVisits->_isOfferTime);
}

TEST_F(OfferClocks, OnlyTheSaleTableIsOnFlagHoldsItsClock) {
  struct Case {
    const char* name;
    bool saleOn;
    bool brandOn;
    bool saleComes;
    bool brandComes;
  };
  for (const Case& c :
       {Case{"sale off", false, true, false, true}, Case{"brand off", true, false, true, true}}) {
    SCOPED_TRACE(c.name);
    BalanceValues balance;
    balance.shopEventData.isOn = c.saleOn;
    balance.allMachinesBrandOfferData.isOn = c.brandOn;
    // Only the visitors: the model and machine offers never come.
    balance.modelPowerUpData.unlockAmountNeedForOffer = 99;
    balance.oneMachineBrandOfferData.unlockAmountNeedForOffer = 99;
    TearDownAndBuild(balance);
    for (int i = 0; i < 4; ++i) AddModel();
    for (int i = 0; i < 3; ++i) AddMachine();
    Run(125.0);
    EXPECT_EQ(Visitor(sale)->ActiveSelf(), c.saleComes);
    EXPECT_EQ(Visitor(brandVisits)->ActiveSelf(), c.brandComes);
  }
}

TEST_F(OfferClocks, RandomBrandTextureDrawsEachOfTheFiveBrandsAlike) {
  ASSERT_EQ(brands->brandStructList.size(), 5u);
  std::vector<int> seen(5, 0);
  constexpr int kDraws = 10000;
  for (int i = 0; i < kDraws; ++i) {
    const int b = brands->RandomBrandTexture();
    ASSERT_GE(b, 0);
    ASSERT_LT(b, 5);
    ++seen[static_cast<std::size_t>(b)];
  }
  for (int n : seen) EXPECT_NEAR(n, kDraws / 5, kDraws / 25);
}

TEST_F(OfferClocks, AVisitorMeetingAnOpenPopupWaitsFiveRealSecondsAndTriesAgain) {
  for (int i = 0; i < 4; ++i) AddModel();
  // The visitor comes out beside the avatar (no walk), while a station's entry is open.
  sale->transform().SetPosition(avatar->transform().Position() + glm::vec3(1.0f, 0.0f, 1.0f));
  avatar->isPopUpOn = true;
  // A sped-up game: the wait is in real time, not game time.
  engine::Time::SetTimeScale(4.0f);
  sale->SpawnShopOfferWorker();
  engine::GameObject* visitor = Visitor(sale);
  loop->RunFrame(kFrame);
  ASSERT_TRUE(visitor->GetComponent<OfferShopEvent>()->IsReached());
  loop->RunFrames(static_cast<int>(4.8f / kFrame), kFrame);
  avatar->isPopUpOn = false;
  EXPECT_TRUE(visitor->GetComponent<OfferShopEvent>()->IsReached());
  EXPECT_TRUE(visitor->ActiveSelf());
  loop->RunFrames(static_cast<int>(0.4f / kFrame), kFrame);
  // It tried again with no entry open: back at its spawner, out of sight, its popup open.
  EXPECT_FALSE(visitor->ActiveSelf());
  EXPECT_EQ(visitor->transform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(ui->GetCurrentPanelType(), Panel::Type::BlackFriday);
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game
