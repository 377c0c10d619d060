/*
 * Gathers the running offers and boosts from the objects that own their clocks and draws them on a
 * fixed set of cards. Update rebuilds the list through Collect every frame, so the only things
 * kept between frames are the reference to the rope clock and the time of its last search. Cards
 * take the sorted entries by index: with three cards and five entries, the three soonest to end
 * are shown.
 */
#include "game/ui/PowerUpTimers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EnumNames.h"
#include "game/offers/BrandOfferManager.h"
#include "game/offers/BrandOfferSpawner.h"
#include "game/offers/ModelManager.h"
#include "game/offers/RopeOfferValueIncrease.h"
#include "game/offers/ShopEventsOfferSpawner.h"
#include "game/production/RollerController.h"
#include "game/production/SewingMachine.h"
#include "game/shopfloor/Model.h"

namespace game {

namespace {

// A type without its own case reads as Black Friday, so a new sale needs a case both here and in
// SaleIcon.
const char* SaleName(UpgradeType type) {
  switch (type) {
    case UpgradeType::SummerSale:
      return "SUMMER SALE";
    case UpgradeType::WinterSale:
      return "WINTER SALE";
    case UpgradeType::PrideMonthSale:
      return "PRIDE MONTH";
    default:
      return "BLACK FRIDAY";
  }
}

const char* SaleIcon(UpgradeType type) {
  switch (type) {
    case UpgradeType::SummerSale:
      return "icon_summer_sale";
    case UpgradeType::WinterSale:
      return "icon_winter_sale";
    case UpgradeType::PrideMonthSale:
      return "icon_pride_sale";
    default:
      return "icon_black_friday";
  }
}

}  // namespace

std::vector<PowerUpTimers::Running> PowerUpTimers::Collect(const RopeOfferValueIncrease* rollers) {
  std::vector<Running> out;
  if (const ShopEventsOfferSpawner* sale = ShopEventsOfferSpawner::Instance();
      sale && sale->_isOfferTime)
    out.push_back({SaleIcon(sale->CurrentSaleType()), SaleName(sale->CurrentSaleType()),
                   sale->PowerUpLeft()});
  if (const BrandOfferSpawner* brand = BrandOfferSpawner::Instance();
      brand && brand->_isOfferTime) {
    std::string name = "BRAND DEAL";
    std::string icon = "icon_brand";
    if (const BrandOfferManager* brands = BrandOfferManager::Instance()) {
      // The index is checked against the list before use; outside it, or without a manager, the
      // generic name and icon stay.
      const int i = brand->CurrentBrand();
      if (i >= 0 && i < static_cast<int>(brands->brandStructList.size())) {
        name = brands->brandStructList[static_cast<std::size_t>(i)].brand_name;
        icon = brands->brandStructList[static_cast<std::size_t>(i)].popupSprite;
      }
    }
    out.push_back({icon, name, brand->PowerUpLeft()});
  }
  // References in the list can be empty, and a clock at zero means no offer is running; either way
  // the model gets no entry. Rollers and machines below follow the same rule.
  if (const ModelManager* models = ModelManager::Instance())
    for (const auto& ref : models->_activeModelList)
      if (const Model* m = ref.Get(); m && m->OfferLeft() > 0.0f)
        out.push_back({"icon_offer_model", std::string(EnumName(m->objectName)) + " ON FIRE",
                       m->OfferLeft()});
  // Without a rope clock only the rollers are left out; the other sources are still collected.
  if (rollers)
    for (const auto& ref : rollers->ActiveRopeList())
      if (const RollerController* r = ref.Get(); r && r->BoostLeft() > 0.0f)
        out.push_back({"icon_offer_rope", std::string(EnumName(r->objectName)) + " RICH YARN",
                       r->BoostLeft()});
  if (const BrandOfferManager* brands = BrandOfferManager::Instance())
    for (const auto& ref : brands->_activeSewingMachinesList)
      if (const SewingMachine* m = ref.Get(); m && m->OwnBrandOfferLeft() > 0.0f)
        out.push_back({"icon_brand", std::string(EnumName(m->objectName)) + " BRAND",
                       m->OwnBrandOfferLeft()});
  // Stable, so entries with equal time left keep the order they were collected in and their cards
  // do not swap places from frame to frame.
  std::stable_sort(out.begin(), out.end(), [](const Running& a, const Running& b) {
    return a.secondsLeft < b.secondsLeft;
  });
  return out;
}

void PowerUpTimers::Update() {
  const double now = engine::Time::UnscaledTimeAsDouble();
  // _lookedAt starts far in the past, so the first Update searches at once instead of waiting a
  // second.
  if (!_rollers && now - _lookedAt > 1.0) {
    _rollers = engine::FindObjectOfType<RopeOfferValueIncrease>();
    _lookedAt = now;
  }
  const std::vector<Running> running = Collect(_rollers.Get());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    engine::GameObject* root = cards[i].root.Get();
    if (!root) continue;
    const bool shown = i < running.size();
    // Switches the card only when its state differs, not on every frame.
    if (root->ActiveSelf() != shown) root->SetActive(shown);
    if (!shown) continue;
    const Running& r = running[i];
    if (engine::Image* icon = cards[i].icon.Get()) icon->sprite = r.icon;
    // Rounded up, so 4.2 seconds reads as 5s and 0.3 still as 1s: time that remains does not show
    // as 0s.
    if (engine::Text* text = cards[i].text.Get())
      text->text = fmt::format("{}  {}s", r.name, static_cast<int>(std::ceil(r.secondsLeft)));
  }
}

}  // namespace game
