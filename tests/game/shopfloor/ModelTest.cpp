#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TransformTweens.h"
#include "game/balance/BalanceValues.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/GameUpgradesManager.h"
#include "game/balance/Upgrade.h"
#include "game/core/PoolManager.h"
#include "game/offers/ModelManager.h"
#include "game/persistence/SaveManager.h"
#include "game/player/Player.h"
#include "game/prefabs/GarmentPrefab.h"
#include "game/prefabs/ModelPrefab.h"
#include "game/prefabs/MoneyNotePrefab.h"
#include "game/production/ClothBox.h"
#include "game/production/ClothController.h"
#include "game/shopfloor/CustomerLine.h"
#include "game/shopfloor/Model.h"
#include "game/shopfloor/MoneyBox.h"
#include "game/ui/GamePanel.h"
#include "game/ui/PanelUpgrade.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using C = Enums::ClothType;
using Enums::ObjectName;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTakeClothTime = 0.4f;
constexpr float kOfferDuration = 5.0f;

bool Near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  return glm::length(a - b) < eps;
}

// The managers a model meets on a level (pools, save, balance, the model-offer set, the offer
// clock, the panels) and models built by their prefab.
class ModelTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Services::Current().Install({.keyValueStore = store});
    engine::LifecycleBatch batch;
    auto* managers = engine::GameObject::Create("Managers");
    pools = managers->AddComponent<PoolManager>();
    GarmentPrefab::AddPools(pools->pools, 2);
    MoneyNotePrefab::AddPool(pools->pools, 4);
    auto* upgrades = managers->AddComponent<GameUpgradesManager>();
    upgrades->levelsAndUpgrades = {{1, {offer}}};
    upgrades->SetLevelUpgrades(1);
    saves = managers->AddComponent<SaveManager>();
    saves->writeMode = SaveWriter::Mode::Synchronous;
    BalanceValues balance;
    balance.modelPowerUpData.powerUpDuration = kOfferDuration;
    data = managers->AddComponent<GameDataManager>(balance);
    data->useRemoteConfigs = false;
    manager = managers->AddComponent<ModelManager>();

    ui = engine::GameObject::Create("UI")->AddComponent<UIManager>();
    auto* panelObject = engine::GameObject::Create("OfferModelPanel");
    panelObject->AddComponent<UpgradesContainer>();
    offerPanel = panelObject->AddComponent<PanelUpgrade>();
    offerPanel->panelType = Panel::Type::OfferModel;
    panelObject->SetActive(false);
    ui->OfferModelPanel = offerPanel;
    // The game panel is the full panel the offer goes back to.
    auto* game = engine::GameObject::Create("GamePanel")->AddComponent<GamePanel>();
    game->panelType = Panel::Type::Game;
    ui->gamePanel = game;
    ui->ShowPanel(Panel::Type::Game);
    avatar = engine::GameObject::Create("Avatar")->AddComponent<Player>();
  }

  // A model built by its prefab and run to its first frame (it registers, its box finds it).
  Model* Build(ObjectName name = ObjectName::Model1) {
    ModelPrefab::Config config;
    config.objectName = name;
    config.model.takeClothTime = kTakeClothTime;
    engine::GameObject* root = nullptr;
    {
      engine::LifecycleBatch batch;
      root = ModelPrefab::Build(config, Placed{std::string(EnumName(name)), {3.0f, -2.0f}, 90.0f},
                                nullptr);
    }
    loop.RunFrame(kFrame);
    return root->GetComponent<Model>();
  }

  // A finished cloth from its pool, worth `value`.
  ClothController* NewCloth(C kind, int value = 25) {
    engine::GameObject* go =
        pools->Spawn(GarmentPrefab::PoolTypeOf(kind), glm::vec3(0.0f, 1.0f, 0.0f));
    auto* cloth = go->GetComponent<ClothController>();
    cloth->value = value;
    return cloth;
  }

  // What a carrier does when a cloth lands: into the box, then the box asks its model.
  void Deliver(Model& model, ClothController* cloth) {
    model.GetClothBox()->AddNewCloth(cloth);
    model.GetClothBox()->WearModel();
  }

  void Run(float seconds) { loop.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  // The customer's payment, as the customers will make it: pieces of 10 and a last piece of the
  // value's remainder, each thrown onto the pile and flying to its slot.
  static void ThrowAsCustomer(MoneyBox& box, int value, glm::vec3 from, float flyTime) {
    int count = value / 10 + (value % 10 > 0 ? 1 : 0);
    int remaining = value;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* piece = PoolManager::Instance()->Spawn(Pools::Types::Money, from);
      piece->transform().SetParent(&box.transform());
      const int worth = remaining > 9 ? 10 : value % 10;
      box.AddNewMoney(piece, worth);
      remaining -= worth;
      engine::DOLocalMove(piece->transform(), box.GetPoint(), flyTime);
    }
  }

  static std::shared_ptr<Upgrade> MakeOffer() {
    auto upgrade = std::make_shared<Upgrade>();
    upgrade->upgradeType = UpgradeType::ModelOffer;
    upgrade->upgradeValues = {0, 1};
    return upgrade;
  }

  engine::World world;
  engine::FrameLoop loop{world};
  std::shared_ptr<engine::MemoryKeyValueStore> store =
      std::make_shared<engine::MemoryKeyValueStore>();
  std::shared_ptr<Upgrade> offer = MakeOffer();
  PoolManager* pools = nullptr;
  SaveManager* saves = nullptr;
  GameDataManager* data = nullptr;
  ModelManager* manager = nullptr;
  UIManager* ui = nullptr;
  PanelUpgrade* offerPanel = nullptr;
  Player* avatar = nullptr;
};

engine::GameObject* Piece(Model& model, C kind) {
  for (const Model::ClothStruct& entry : model.clothList)
    if (entry.clothType == kind) return entry.cloth.Get();
  return nullptr;
}

// ---- Setting up ---------------------------------------------------------------------------

TEST_F(ModelTest, ThePrefabWiresTheModelToItsPartsAndItRegistersWhenItFirstRuns) {
  Model* model = Build();
  ASSERT_TRUE(model->GetClothBox());
  EXPECT_EQ(model->GetClothBox()->gameObject().Tag(), "ModelBox");
  EXPECT_EQ(model->GetClothBox()->GetModel(), model);
  ASSERT_TRUE(model->moneyBox);
  EXPECT_EQ(model->moneyBox->gameObject().Tag(), "MoneyBox");
  EXPECT_EQ(model->customerLine.Get(), model->gameObject().GetComponent<CustomerLine>());
  ASSERT_TRUE(model->moneyUITxt);
  EXPECT_EQ(model->moneyUITxt->text, "");
  ASSERT_TRUE(model->offerPopUp);
  EXPECT_FALSE(model->offerPopUp->ActiveSelf());
  ASSERT_TRUE(model->modelFireParticle);
  EXPECT_FALSE(model->modelFireParticle->IsPlaying());
  EXPECT_EQ(model->updateOffer, offer);
  // A bare mannequin with a hidden piece for every garment kind.
  EXPECT_EQ(model->clothList.size(), 16u);
  for (const Model::ClothStruct& entry : model->clothList) {
    ASSERT_TRUE(entry.cloth);
    EXPECT_EQ(entry.cloth->Name(), "Cloth" + std::string(EnumName(entry.clothType)));
    EXPECT_FALSE(entry.cloth->ActiveSelf());
  }
  EXPECT_FALSE(model->CanTakeCloth());
  EXPECT_EQ(model->DressedCloth(), nullptr);
  // A piece is the garment stood up: its stitched side (+y as sewn) to the customers (+z), its
  // neck (+z as sewn) up; a hat sits on the head as it lies.
  const glm::quat top = Piece(*model, C::Tshirt)->transform().LocalRotation();
  EXPECT_TRUE(Near(top * glm::vec3(0, 1, 0), {0, 0, 1}));
  EXPECT_TRUE(Near(top * glm::vec3(0, 0, 1), {0, 1, 0}));
  EXPECT_TRUE(
      Near(Piece(*model, C::Hat)->transform().LocalRotation() * glm::vec3(0, 1, 0), {0, 1, 0}));

  Build(ObjectName::Model2);
  ASSERT_EQ(manager->unlockedModels, 2);
  EXPECT_EQ(manager->_activeModelList[0].Get(), model);
}

// ---- Dressing -----------------------------------------------------------------------------

// Three clothes arrive at once: the newest is worn, the other two wait in the box; while it
// flies onto the mannequin nothing is for sale; once it is on, the display piece of its kind
// shows the cloth's own look and the cloth's own garment is hidden.
TEST_F(ModelTest, WearsTheNewestClothOfItsBoxAndSellsNothingWhileDressing) {
  Model* model = Build();
  ClothController* tshirt = NewCloth(C::Tshirt);
  ClothController* pant = NewCloth(C::Pant);
  ClothController* dress = NewCloth(C::Dress);
  model->GetClothBox()->AddNewCloth(tshirt);
  model->GetClothBox()->AddNewCloth(pant);
  Deliver(*model, dress);

  EXPECT_EQ(model->GetClothBox()->ClothCount(), 2);
  EXPECT_EQ(model->DressedCloth(), Piece(*model, C::Dress));
  EXPECT_EQ(dress->transform().Parent(), &model->transform());
  Run(kTakeClothTime * 0.5f);
  EXPECT_FALSE(model->CanTakeCloth());  // in flight
  EXPECT_FALSE(Piece(*model, C::Dress)->ActiveSelf());
  Run(kTakeClothTime * 0.5f + 2 * kFrame);

  ASSERT_TRUE(model->CanTakeCloth());
  EXPECT_EQ(model->ActiveCloth(), dress);
  engine::GameObject* piece = Piece(*model, C::Dress);
  EXPECT_TRUE(piece->ActiveSelf());
  EXPECT_TRUE(Near(dress->transform().LocalPosition(), piece->transform().LocalPosition()));
  const glm::quat worn = glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f)));
  EXPECT_NEAR(std::abs(glm::dot(dress->transform().LocalRotation(), worn)), 1.0f, 1e-4f);
  EXPECT_FALSE(dress->mainCloth->ActiveSelf());
  const auto parts = piece->GetComponentsInChildren<engine::MeshRenderer>(true);
  ASSERT_FALSE(parts.empty());
  for (const engine::MeshRenderer* part : parts)
    EXPECT_EQ(part->sharedMaterial(), dress->SkinnedMeshRenderer()->sharedMaterial());

  // Dressed: a further delivery waits in the box.
  ClothController* hat = NewCloth(C::Hat);
  Deliver(*model, hat);
  EXPECT_EQ(model->GetClothBox()->ClothCount(), 3);
  EXPECT_EQ(model->ActiveCloth(), dress);
}

// Two clothes delivered one after the other: the first is worn, the second waits in the box
// until the first is sold, then is worn at once.
TEST_F(ModelTest, ASecondDeliveryWaitsInTheBoxUntilTheFirstIsSold) {
  Model* model = Build();
  ClothController* first = NewCloth(C::Tank);
  ClothController* second = NewCloth(C::Hoodie);
  Deliver(*model, first);
  loop.RunFrame(kFrame);
  Deliver(*model, second);
  EXPECT_EQ(model->DressedCloth(), Piece(*model, C::Tank));
  EXPECT_EQ(model->GetClothBox()->ClothCount(), 1);
  Run(kTakeClothTime + 2 * kFrame);
  EXPECT_EQ(model->ActiveCloth(), first);
  EXPECT_EQ(model->GetClothBox()->ClothCount(), 1);

  EXPECT_EQ(model->TakeCloth(), first);
  EXPECT_EQ(model->DressedCloth(), Piece(*model, C::Hoodie));
  EXPECT_EQ(model->GetClothBox()->ClothCount(), 0);
  Run(kTakeClothTime + 2 * kFrame);
  EXPECT_EQ(model->ActiveCloth(), second);
}

// Which display piece a cloth gets: the last entry of its kind; none of its kind takes the
// cloth out of the box and leaves the mannequin bare.
TEST_F(ModelTest, ChoosesTheLastDisplayPieceOfTheClothsKindOrShowsNothing) {
  struct Case {
    const char* name;
    C delivered;
    bool extraTshirtPiece;  // a second T-shirt piece appended to the list
    bool shown;
  };
  const std::vector<Case> cases = {
      {"one piece of the kind", C::Tshirt, false, true},
      {"two pieces of the kind: the last", C::Tshirt, true, true},
      {"no piece of the kind", C::Hat, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model* model = Build();
    std::erase_if(model->clothList,
                  [](const Model::ClothStruct& e) { return e.clothType != C::Tshirt; });
    engine::GameObject* expected = model->clothList.front().cloth.Get();
    if (c.extraTshirtPiece) {
      expected = engine::GameObject::Create("SecondTshirt", &model->transform());
      expected->SetActive(false);
      model->clothList.push_back({expected, C::Tshirt});
    }
    ClothController* cloth = NewCloth(c.delivered);
    Deliver(*model, cloth);
    Run(kTakeClothTime + 2 * kFrame);
    EXPECT_EQ(model->GetClothBox()->ClothCount(), 0);  // out of the box either way
    EXPECT_EQ(model->CanTakeCloth(), c.shown);
    EXPECT_EQ(model->DressedCloth(), c.shown ? expected : nullptr);
    if (c.shown) {
      EXPECT_TRUE(expected->ActiveSelf());
    }
  }
}

// ---- Selling ------------------------------------------------------------------------------

// The buyer gets the worn cloth; the model undresses and at once dresses the newest cloth left
// in the box; the buyer's money lands on the pile in notes of 10 and the remainder, slot by
// slot; the pile's money is not saved.
TEST_F(ModelTest, ASaleHandsOverTheClothDressesTheNextAndTheMoneyLandsOnThePile) {
  Model* model = Build();
  saves->Save();
  const auto savedBefore = store->Get("save").Value();
  ClothController* older = NewCloth(C::Pant, 12);
  ClothController* worn = NewCloth(C::Tshirt, 25);
  model->GetClothBox()->AddNewCloth(older);
  Deliver(*model, worn);
  Run(kTakeClothTime + 2 * kFrame);
  ASSERT_EQ(model->ActiveCloth(), worn);

  ClothController* sold = model->TakeCloth();
  EXPECT_EQ(sold, worn);
  EXPECT_EQ(model->SoldCount(), 1);
  EXPECT_FALSE(Piece(*model, C::Tshirt)->ActiveSelf());
  EXPECT_EQ(model->DressedCloth(), Piece(*model, C::Pant));  // dressing the next
  EXPECT_FALSE(model->CanTakeCloth());
  EXPECT_EQ(model->GetClothBox()->ClothCount(), 0);

  MoneyBox& pile = *model->moneyBox;
  ThrowAsCustomer(pile, sold->value, model->transform().Position() + glm::vec3(0, 1, 0), 0.3f);
  Run(0.3f + 2 * kFrame);
  ASSERT_EQ(pile.PieceCount(), 3);
  EXPECT_EQ(pile.MoneyOnPile(), 25);
  const int worths[] = {10, 10, 5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pile.moneyList[i].value, worths[i]) << i;
    engine::GameObject* note = pile.moneyList[i].money.Get();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->transform().Parent(), &pile.transform());
    EXPECT_TRUE(Near(note->transform().LocalPosition(), MoneyBox::SlotPoint(i))) << i;
  }
  EXPECT_EQ(store->Get("save").Value(), savedBefore);

  Run(kTakeClothTime);
  ASSERT_TRUE(model->CanTakeCloth());
  EXPECT_EQ(model->TakeCloth(), older);
  EXPECT_EQ(model->SoldCount(), 2);
}

// Selling with nothing worn gives nothing; a bare model with clothes in its box starts
// dressing, one with an empty box stays bare.
TEST_F(ModelTest, SellingWithNothingWornReturnsNoneAndDressesFromTheBox) {
  for (const bool clothWaiting : {false, true}) {
    SCOPED_TRACE(clothWaiting ? "a cloth waits in the box" : "empty box");
    Model* model = Build();
    ClothController* waiting = nullptr;
    if (clothWaiting) {
      waiting = NewCloth(C::Skirt);
      model->GetClothBox()->AddNewCloth(waiting);  // landed, but nobody told the model
    }
    EXPECT_EQ(model->TakeCloth(), nullptr);
    EXPECT_EQ(model->SoldCount(), 0);
    EXPECT_EQ(model->moneyUITxt->text, "");
    EXPECT_EQ(model->DressedCloth(), clothWaiting ? Piece(*model, C::Skirt) : nullptr);
    Run(kTakeClothTime + 2 * kFrame);
    EXPECT_EQ(model->ActiveCloth(), waiting);
  }
}

// The sale value shows over the model for one second of real time, whatever the game speed.
TEST_F(ModelTest, TheSaleValueShowsForOneRealSecondAtAnyGameSpeed) {
  for (const float timeScale : {0.25f, 1.0f, 16.0f}) {
    SCOPED_TRACE(timeScale);
    world.TimeData().timeScale = 1.0f;
    Model* model = Build();
    Deliver(*model, NewCloth(C::Tshirt, 25));
    Run(kTakeClothTime + 2 * kFrame);
    world.TimeData().timeScale = timeScale;
    ASSERT_NE(model->TakeCloth(), nullptr);
    EXPECT_EQ(model->moneyUITxt->text, "+25");
    Run(0.95f);
    EXPECT_EQ(model->moneyUITxt->text, "+25");
    Run(0.1f);
    EXPECT_EQ(model->moneyUITxt->text, "");
  }
}

// ---- The model offer ----------------------------------------------------------------------

// The offer burns the model and rushes its line for the balance's duration of game time, holds
// the offer clock, closes the offer panel, and at its end resets the saved offer level so it
// can be bought again.
TEST_F(ModelTest, TheOfferRunsForItsDurationAndResetsItsSavedLevel) {
  Model* model = Build();
  auto* line = model->gameObject().GetComponent<CustomerLine>();
  ui->ShowPanel(Panel::Type::OfferModel);
  saves->IncreaseUpgradeLevelByUpgradeType(UpgradeType::ModelOffer, ObjectName::Model1, 1);
  ASSERT_EQ(saves->GetUpgradeLevelByUpgradeType(UpgradeType::ModelOffer, ObjectName::Model1), 1);

  model->CheckUpgrades();
  EXPECT_TRUE(line->MarauderCustomer);
  EXPECT_TRUE(manager->_isOfferTime);
  EXPECT_TRUE(model->modelFireParticle->IsPlaying());
  EXPECT_FALSE(offerPanel->gameObject().ActiveSelf());
  world.TimeData().timeScale = 16.0f;  // game time: 16 times as fast
  Run(kOfferDuration / 16.0f - 0.05f);
  EXPECT_TRUE(line->MarauderCustomer);
  Run(0.1f);
  EXPECT_FALSE(line->MarauderCustomer);
  EXPECT_FALSE(manager->_isOfferTime);
  EXPECT_FALSE(model->modelFireParticle->IsPlaying());
  EXPECT_EQ(saves->GetUpgradeLevelByUpgradeType(UpgradeType::ModelOffer, ObjectName::Model1), 0);
}

// Stepping on the model's box: the announced offer opens the panel; without the marker the
// first offer opens once, when enough models are open; an open pop-up blocks both.
TEST_F(ModelTest, SteppingOnTheBoxOpensTheOfferPanelWhenAnnouncedOrAsTheFirstOffer) {
  struct Case {
    const char* name;
    int models;
    bool popUpShown;
    bool isPopUpOn;
    bool alreadyOffered;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"announced", 1, true, false, true, true},
      {"first offer with three models", 3, false, false, false, true},
      {"first offer already made", 3, false, false, true, false},
      {"too few models", 2, false, false, false, false},
      {"a pop-up is open", 3, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->ReturnToPreviousPanel();
    saves->state.isModelOffered = c.alreadyOffered;
    manager->_activeModelList.clear();
    Model* model = nullptr;
    for (int i = 0; i < c.models; ++i)
      model = Build(static_cast<ObjectName>(static_cast<int>(ObjectName::Model1) + i));
    model->offerPopUp->SetActive(c.popUpShown);
    avatar->isPopUpOn = c.isPopUpOn;

    model->CanShowOffer();
    EXPECT_EQ(offerPanel->gameObject().ActiveSelf(), c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(offerPanel->GetUpgradesContainer()->CurrentObject(), model);
    EXPECT_FALSE(model->offerPopUp->ActiveSelf());
    EXPECT_TRUE(saves->state.isModelOffered);
    // Once made, the first offer does not come again without the marker.
    ui->ReturnToPreviousPanel();
    model->CanShowOffer();
    EXPECT_FALSE(offerPanel->gameObject().ActiveSelf());
  }
}

}  // namespace
}  // namespace game
