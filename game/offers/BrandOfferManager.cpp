/*
 * A single clock, _time, measures both the wait for an offer and the life of one already given;
 * _isOfferGived tells which. Start's routine copies the balance figures and polls the saved flag
 * before it sets startTimer, and until then Update does nothing. Once enough machines have
 * registered, Update calls GiveOffer, which picks one, resets saved offer levels and shows its
 * icon. SetIsOfferGived(false) ends the offer and starts the next wait.
 */
#include "game/offers/BrandOfferManager.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/balance/GameDataManager.h"
#include "game/balance/Upgrade.h"
#include "game/offers/BrandOfferSpawner.h"
#include "game/offers/OfferLedger.h"
#include "game/offers/SavedOfferFlag.h"
#include "game/persistence/SaveManager.h"
#include "game/production/SewingMachine.h"

namespace game {

namespace {

// Derives the picture names from the id: "loomora" gives brand_loomora, brand_loomora_alpha and
// stamp_loomora, with the logo's name used for the popup icon too. The values must stay in
// BrandStruct's field order.
BrandOfferManager::BrandStruct Brand(const std::string& id, const std::string& name,
                                     glm::vec4 color, glm::vec4 accent) {
  return {"brand_" + id, "brand_" + id + "_alpha", name, "stamp_" + id, "brand_" + id, color,
          accent};
}

}  // namespace

std::vector<BrandOfferManager::BrandStruct> BrandOfferManager::DefaultBrands() {
  return {
      Brand("loomora", "LOOMORA", {0.56f, 0.27f, 0.78f, 1.0f}, {1.0f, 0.84f, 0.30f, 1.0f}),
      Brand("purlwise", "PURLWISE", {0.10f, 0.55f, 0.55f, 1.0f}, {0.95f, 0.95f, 0.90f, 1.0f}),
      Brand("stitchfox", "STITCHFOX", {0.93f, 0.45f, 0.13f, 1.0f}, {0.15f, 0.15f, 0.18f, 1.0f}),
      Brand("bobbinette", "BOBBINETTE", {0.92f, 0.38f, 0.58f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}),
      Brand("knottykin", "KNOTTY KIN", {0.20f, 0.36f, 0.80f, 1.0f}, {0.55f, 0.90f, 0.35f, 1.0f}),
  };
}

const BrandOfferManager::BrandStruct* BrandOfferManager::BrandOfTexture(
    const std::string& texture) const {
  // The pointer returned refers into brandStructList, so it must not be kept across a change to
  // that list.
  for (const BrandStruct& b : brandStructList)
    if (b.brandTextures == texture) return &b;
  return nullptr;
}

int BrandOfferManager::Needed() const {
  // Before startTimer is set the member copy may not be loaded yet, so the figure is read from the
  // balance holder, or from the record's default when there is none.
  if (startTimer) return OneMachineBrandOfferData.unlockAmountNeedForOffer;
  const GameDataManager* data = GameDataManager::instance();
  return data ? data->OneMachineBrandOfferData().unlockAmountNeedForOffer
              : OneMachineBrandOfferDataEntry{}.unlockAmountNeedForOffer;
}

void BrandOfferManager::AddToMachineList(SewingMachine* machine) {
  _activeSewingMachinesList.emplace_back(machine);
  unlockedMachines = static_cast<int>(_activeSewingMachinesList.size());
  // Each machine that meets or passes the threshold restarts the clock. With 3 needed, the third
  // and the fourth both reset it, and an offer already showing gets its full time again.
  if (unlockedMachines >= Needed()) _time = 0.0f;
}

int BrandOfferManager::RandomBrandTexture() const {
  return engine::Random::Range(0, static_cast<int>(brandStructList.size()));
}

void BrandOfferManager::SetCurrentBrand(int index) {
  if (index < 0 || index >= static_cast<int>(brandStructList.size())) return;
  const BrandStruct& b = brandStructList[static_cast<std::size_t>(index)];
  currentSprite = b.brandTextures;
  currentAlpha = b.brandAlphas;
  currentStampSprite = b.stampSprite;
  currentPopupSprite = b.popupSprite;
}

void BrandOfferManager::Start() {
  StartRoutine(WaitForFlag());
}

engine::Routine BrandOfferManager::WaitForFlag() {
  if (const GameDataManager* data = GameDataManager::instance())
    OneMachineBrandOfferData = data->OneMachineBrandOfferData();
  // The flag is tested before the first wait, so a save that already has it starts the clock
  // without a poll delay.
  while (!SavedOfferFlag(&SaveState::isBrandOffered))
    co_await engine::WaitForSeconds(kSavedFlagPollSeconds);
  startTimer = true;
}

void BrandOfferManager::SetIsOfferGived(bool value) {
  _isOfferGived = value;
  // The clock restarts for either value, but only false hides the icon.
  _time = 0.0f;
  if (value) return;
  if (SewingMachine* machine = _currentMachine.Get())
    if (engine::GameObject* icon = machine->offerPopUp.Get()) icon->SetActive(false);
}

void BrandOfferManager::Update() {
  // These early returns pause the clock without resetting it; counting resumes from the same
  // value.
  if (!startTimer || _isOfferTime) return;
  const BrandOfferSpawner* visitor = BrandOfferSpawner::Instance();
  // The visitor's offer holds back a new machine offer only; one already given keeps running out.
  if (visitor && visitor->IsOfferGived() && !_isOfferGived) return;
  if (unlockedMachines < OneMachineBrandOfferData.unlockAmountNeedForOffer) return;
  _time += engine::Time::DeltaTime();
  // If the wait were 60 and the withdrawal 30, the offer would come at 60, the clock would return
  // to 0, and the offer would go 30 later.
  if (_time >= OneMachineBrandOfferData.durationNeedForNextOffer && !_isOfferGived) {
    GiveOffer();
  } else if (_time >= OneMachineBrandOfferData.offerWithdrawnDuration && _isOfferGived) {
    const SewingMachine* machine = _currentMachine.Get();
    const engine::GameObject* icon = machine ? machine->offerPopUp.Get() : nullptr;
    // Must come before SetIsOfferGived, which hides the icon. An offer whose icon is already
    // hidden ends without being recorded as withdrawn.
    if (icon && icon->ActiveSelf()) OfferLedger::Withdrawn(OfferLedger::Kind::MachineBrand);
    SetIsOfferGived(false);
  }
}

void BrandOfferManager::GiveOffer() {
  _isOfferGived = true;
  _time = 0.0f;
  // unlockedMachines is set to the list's size at each registration, so it serves as the bound for
  // the pick.
  _currentMachine = _activeSewingMachinesList[static_cast<std::size_t>(
      engine::Random::Range(0, unlockedMachines))];
  SewingMachine* machine = _currentMachine.Get();
  // OfferBrand levels are reset for every object, but the machine's own offer kind only for the
  // machine just picked.
  if (SaveManager* saves = SaveManager::Instance())
    for (UpgradeTypeUpgradeLevelEntry& e : saves->state.inLevelSaves.upgradeTypeUpgradeLevelEntries)
      // The machine's popup sells its own offer kind: that level goes back to 0 as well.
      if (e.upgradeType == UpgradeType::OfferBrand ||
          (machine && e.object == machine->objectName && machine->updateOffer &&
           e.upgradeType == machine->updateOffer->upgradeType))
        e.upgradeLevel = 0;
  if (machine)
    if (engine::GameObject* icon = machine->offerPopUp.Get()) {
      // The ledger counts an offer only when there is an icon to show, matching the icon test made
      // on withdrawal.
      icon->SetActive(true);
      OfferLedger::Offered(OfferLedger::Kind::MachineBrand);
    }
}

}  // namespace game
