/*
 * Builds the canvas that holds the game's panels and wires each one into the UIManager it returns.
 * Most panels come from MakePanel, which turns a title, a list of upgrade types, a popup flag and
 * a look into a card with its parts; the boss's popup is put together by hand because it has no
 * upgrade entries. The entries themselves are not made here: a panel's UpgradesContainer receives
 * the types and a function, ListEntry or PopupEntry, that builds one. Panel roots are left
 * inactive. Small helpers place rectangles, pictures and words, and the rest is composed from
 * them.
 */
#include "game/prefabs/PanelsPrefab.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/BossCamePanel.h"
#include "game/ui/BuildingPanel.h"
#include "game/ui/HireMePopupPanel.h"
#include "game/ui/InfiniteRopePanel.h"
#include "game/ui/ModelPurchasePanel.h"
#include "game/ui/OferShopEventPanel.h"
#include "game/ui/OfferBrandPanel.h"
#include "game/ui/OfferModelPanel.h"
#include "game/ui/OfferRopePanel.h"
#include "game/ui/PanelMoneyText.h"
#include "game/ui/PlayerUpgradePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeRopePanel.h"
#include "game/ui/UpgradesContainerUpgradeHolder.h"
#include "game/ui/WorkerUpgradePanel.h"

namespace game {

namespace {

constexpr glm::vec4 kCard{0.13f, 0.15f, 0.22f, 1.0f};
constexpr glm::vec4 kEntry{0.20f, 0.23f, 0.32f, 1.0f};
// Green marks the buttons that pay or agree (buy, YES), and the orange below marks the ones that
// play a video.
constexpr glm::vec4 kBuy{0.25f, 0.70f, 0.35f, 1.0f};
constexpr glm::vec4 kAd{0.95f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSoft{0.80f, 0.85f, 0.95f, 1.0f};
// Other widths derive from this one: entries are 80 narrower (920) and the coloured band 28
// narrower (972), so changing it moves them too, while texts with fixed widths stay as they are.
constexpr float kCardWidth = 1000.0f;
constexpr float kBannerHeight = 84.0f;

// Makes a fixed-size rectangle pinned to one point of its parent. With both anchors equal the size
// delta is the plain size, and position runs from the anchor to the pivot. Anchor and pivot {1,
// 0.5} with position {-20, 0} puts the right edge 20 units inside the parent's right edge, centred
// in height.
engine::GameObject* Element(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                            glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go;
}

// Anchors on opposite corners with zero offsets make the rectangle cover its parent whatever size
// that has.
engine::GameObject* Stretched(const std::string& name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->offsetMin = rt->offsetMax = {0.0f, 0.0f};
  return go;
}

// With catches left true the picture takes presses, as button faces, cards, entry backgrounds and
// filters do. Coins, icons and badges pass false so that they do not take a press meant for what
// lies beneath them.
engine::Image* Picture(engine::GameObject* go, glm::vec4 color, float cornerRadius = 0.0f,
                       std::string sprite = {}, bool catches = true) {
  auto* image = go->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  image->sprite = std::move(sprite);
  image->raycastTarget = catches;
  return image;
}

// Puts the text on the object it is given, so that object's rectangle is the box the alignment
// works in. The component is returned for callers that keep it or add an outline.
engine::Text* Words(engine::GameObject* go, const std::string& text, float size,
                    engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter,
                    glm::vec4 color = kWhite) {
  auto* t = go->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = alignment;
  t->color = color;
  return t;
}

// A button with a coloured rounded face; returns its UpgradableObjectButton-less Button.
engine::Button* FaceButton(engine::GameObject* go, glm::vec4 color, std::string sprite = {}) {
  Picture(go, color, 24.0f, std::move(sprite));
  return go->AddComponent<engine::Button>();
}

// Position is measured from the middle of the parent's right edge, so a negative x moves the
// button inwards.
UpgradableObjectButton* MakeBuyButton(engine::Transform* parent, glm::vec2 position) {
  engine::GameObject* go =
      Element("BuyButton", parent, {1.0f, 0.5f}, {1.0f, 0.5f}, position, {230.0f, 92.0f});
  engine::Button* button = FaceButton(go, kBuy);
  Picture(
      Element("Coin", &go->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {56.0f, 56.0f}),
      kWhite, 0.0f, "coin", false);
  // The coin covers 14 to 70 from the left. This box is 150 wide and centred 30 right of the
  // middle, 115 + 30 = 145, so it covers 70 to 220 and starts where the coin ends.
  engine::Text* cost = Words(
      Element("Cost", &go->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {30.0f, 0.0f}, {150.0f, 80.0f}),
      "0", 44.0f);
  auto* buy = go->AddComponent<UpgradableObjectButton>();
  buy->button = button;
  buy->upgradeCostText = cost;
  return buy;
}

// Anchor, pivot and size are parameters because a list entry wants the button at its right side
// and a popup at its bottom. It is returned inactive, so a caller that needs it visible at once
// has to switch it on.
UpgradableObjectButtonRewarded* MakeAdButton(engine::Transform* parent, glm::vec2 anchor,
                                             glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  engine::GameObject* go = Element("AdButton", parent, anchor, pivot, position, size);
  engine::Button* button = FaceButton(go, kAd);
  engine::GameObject* icon = Element("AdIcon", &go->transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                     {12.0f, 0.0f}, {64.0f, 64.0f});
  Picture(icon, kWhite, 0.0f, "ad", false);
  // Shares the video icon's rectangle, so the two are meant to be shown in turn; it starts hidden.
  engine::GameObject* loading = Element("Loading", &go->transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                        {12.0f, 0.0f}, {64.0f, 64.0f});
  engine::Image* loadingImage = Picture(loading, {1.0f, 1.0f, 1.0f, 0.6f}, 32.0f, {}, false);
  // The corner radius of 32 on a 64 square gives a disc, and the radial fill of 0.75 leaves a
  // quarter open, so that a turn of it can be seen.
  loadingImage->fillMethod = engine::Image::FillMethod::Radial360;
  loadingImage->fillAmount = 0.75f;
  loading->SetActive(false);
  // The positive offsets push the badge 8 units past the button's right edge and 14 above its top.
  engine::GameObject* badge =
      Element("Badge", &go->transform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {8.0f, 14.0f}, {72.0f, 40.0f});
  Picture(badge, {0.85f, 0.15f, 0.20f, 1.0f}, 12.0f, {}, false);
  Words(Element("AdText", &badge->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                {72.0f, 40.0f}),
        "AD", 28.0f);
  // Its width follows the button: 300 wide gives 210, 170 gives 80. With the right margin of 10
  // the text starts 80 from the left, just past the icon, which ends at 76.
  engine::GameObject* free = Element("Free", &go->transform(), {1.0f, 0.5f}, {1.0f, 0.5f},
                                     {-10.0f, 0.0f}, {size.x - 90.0f, size.y});
  Words(free, "FREE", 34.0f);
  auto* ad = go->AddComponent<UpgradableObjectButtonRewarded>();
  ad->button = button;
  ad->loadingImage = loadingImage;
  ad->adIconActive = icon;
  ad->freeText = free;
  go->SetActive(false);  // shown by the entry when the upgrade may be bought with a video
  return ad;
}

// One list entry of a station panel.
UpgradesContainerUpgradeHolder* ListEntry(engine::Transform* parent) {
  engine::GameObject* root =
      Element("UpgradeEntry", parent, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
              {kCardWidth - 80.0f, PanelsPrefab::kEntryHeight});
  // Inactive while parts are added and wired, and switched on only at the end, so the entry is not
  // live with its holder fields unset. PopupEntry does the same.
  root->SetActive(false);
  engine::Transform* t = &root->transform();
  engine::Image* background = Picture(root, kEntry, 28.0f);
  engine::Image* icon =
      Picture(Element("Icon", t, {0.0f, 0.5f}, {0.0f, 0.5f}, {18.0f, 0.0f}, {100.0f, 100.0f}),
              kWhite, 18.0f, {}, false);
  // The name has its pivot at its lower edge, 2 above the middle, and the level has its pivot at
  // its upper edge, 2 below. The two lines therefore stay 4 apart around the entry's middle
  // whatever their heights.
  engine::Text* name =
      Words(Element("Name", t, {0.0f, 0.5f}, {0.0f, 0.0f}, {136.0f, 2.0f}, {360.0f, 54.0f}), "",
            42.0f, engine::Text::Alignment::MiddleLeft);
  engine::Text* level =
      Words(Element("Level", t, {0.0f, 0.5f}, {0.0f, 1.0f}, {136.0f, -2.0f}, {360.0f, 44.0f}), "",
            32.0f, engine::Text::Alignment::MiddleLeft, kSoft);
  UpgradableObjectButton* buy = MakeBuyButton(t, {-20.0f, 0.0f});
  // The buy button reaches from 20 to 250 in from the right edge, so starting at 266 leaves a gap
  // of 16 between the two buttons.
  UpgradableObjectButtonRewarded* ad =
      MakeAdButton(t, {1.0f, 0.5f}, {1.0f, 0.5f}, {-266.0f, 0.0f}, {170.0f, 92.0f});
  // Starts at the buy button's right margin and is 400 wide, so it covers that button's place and
  // most of the video button's. It begins hidden.
  engine::GameObject* maxPanel =
      Element("MaxLevel", t, {1.0f, 0.5f}, {1.0f, 0.5f}, {-20.0f, 0.0f}, {400.0f, 92.0f});
  Picture(maxPanel, {0.30f, 0.33f, 0.42f, 1.0f}, 24.0f, {}, false);
  engine::Text* maxText = Words(Element("MaxLevelText", &maxPanel->transform(), {0.5f, 0.5f},
                                        {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 92.0f}),
                                UpgradesContainerUpgradeHolder::kMaxLevel, 40.0f);
  maxPanel->SetActive(false);
  // The holder class serves both kinds of entry. Here the popup fields (offerTitleText,
  // descriptionText, brandText, noThanksButton) are not wired, so code shared by both kinds must
  // not count on them.
  auto* holder = root->AddComponent<UpgradesContainerUpgradeHolder>();
  holder->backgroundPanelImage = background;
  holder->upgradeIconImage = icon;
  holder->upgradeNameText = name;
  holder->upgradeCurrentLevelText = level;
  holder->upgradeButton = buy;
  holder->upgradeButtonRewarded = ad;
  holder->maxLevelPanel = maxPanel;
  holder->maxLevelText = maxText;
  root->SetActive(true);
  return holder;
}

// The one entry of an offer popup: title, description, the video button and "no thanks".
UpgradesContainerUpgradeHolder* PopupEntry(engine::Transform* parent) {
  engine::GameObject* root = Element("OfferEntry", parent, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                     {kCardWidth - 80.0f, 330.0f});
  root->SetActive(false);
  engine::Transform* t = &root->transform();
  engine::Image* icon =
      Picture(Element("Icon", t, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -6.0f}, {120.0f, 120.0f}),
              kWhite, 18.0f, {}, false);
  // The rows are stacked by hand from the top: the icon ends at 6 + 120 = 126, the title runs from
  // 130 to 186 and the description starts at 186. Changing one height means moving the rows below
  // it.
  engine::Text* title =
      Words(Element("OfferTitle", t, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -130.0f}, {880.0f, 56.0f}),
            "", 44.0f);
  engine::Text* description =
      Words(Element("Description", t, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -186.0f}, {880.0f, 44.0f}),
            "", 32.0f, engine::Text::Alignment::MiddleCenter, kSoft);
  // A brand offer names its brand between the title and the description.
  engine::Text* brand =
      Words(Element("BrandName", t, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -234.0f}, {880.0f, 48.0f}),
            "", 40.0f, engine::Text::Alignment::MiddleCenter, {1.0f, 0.84f, 0.30f, 1.0f});
  brand->outline = true;
  // Hidden at first, so popups that have no brand show no empty line.
  brand->gameObject().SetActive(false);
  // This button's pivot is its lower right corner and the other one's is its lower left, at -10
  // and +10 from the middle, which leaves 20 between two buttons of equal width.
  UpgradableObjectButtonRewarded* ad =
      MakeAdButton(t, {0.5f, 0.0f}, {1.0f, 0.0f}, {-10.0f, 0.0f}, {300.0f, 92.0f});
  // An offer is taken with its video: the popup opens with the button shown (its entry is not
  // refreshed when filled, so nothing else would show it).
  ad->gameObject().SetActive(true);
  engine::GameObject* no =
      Element("NoThanks", t, {0.5f, 0.0f}, {0.0f, 0.0f}, {10.0f, 0.0f}, {300.0f, 92.0f});
  engine::Button* noButton = FaceButton(no, {0.35f, 0.38f, 0.48f, 1.0f});
  Words(Element("NoThanksText", &no->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                {300.0f, 92.0f}),
        "NO THANKS", 36.0f);
  // Uses the same component as a buy button, but without a cost text, so upgradeCostText stays
  // unset here.
  auto* noThanks = no->AddComponent<UpgradableObjectButton>();
  noThanks->button = noButton;
  // The reverse of ListEntry: upgradeButton, the name and level texts and the max-level panel are
  // not wired in a popup. isPopup is what tells the two kinds apart.
  auto* holder = root->AddComponent<UpgradesContainerUpgradeHolder>();
  holder->isPopup = true;
  holder->upgradeIconImage = icon;
  holder->offerTitleText = title;
  holder->descriptionText = description;
  holder->brandText = brand;
  holder->upgradeButtonRewarded = ad;
  holder->noThanksButton = noThanks;
  root->SetActive(true);
  return holder;
}

// A popup's own look: its card and title colours, a band across the card and the picture
// repeated along it (the seasonal sales each have theirs).
struct Look {
  glm::vec4 card = kCard;
  glm::vec4 title = kWhite;
  glm::vec4 band{0.0f};  // alpha 0: no band
  std::string decoration;
};

// What differs between panels made by MakePanel. The title is also part of the root object's name,
// and popup selects the backdrop, the fixed card height, the missing money plate and the entry
// builder. look may be left out, which gives the plain card with white title.
struct PanelSpec {
  const char* title;
  std::vector<UpgradeType> upgradeTypes;
  bool popup;
  Look look = {};
};

// A panel: an inactive full-screen root (presses outside its card go through to the joystick,
// except under a popup's backdrop), its card, title, close button, warning line and list.
template <typename P>
P* MakePanel(engine::Transform* canvas, Panel::Type type, const PanelSpec& spec) {
  // The title goes into the name unchanged, so "ROLLER" gives PanelROLLER; rewording a title
  // renames its object.
  engine::GameObject* root = Stretched(std::string("Panel") + spec.title, canvas);
  root->SetActive(false);
  engine::Transform* t = &root->transform();
  // Stays null for a station panel, and that null is passed on as filterImage below, so code using
  // the filter has to allow for it.
  engine::GameObject* filter = nullptr;
  if (spec.popup) {
    // Made before the card, so it comes first among the root's children and the card lies over it.
    filter = Stretched("Filter", t);
    Picture(filter, {0.02f, 0.03f, 0.06f, 0.6f});
    filter->SetActive(false);
  }
  // A station card grows by one spacing for each upgrade type: 130 above the list for the title,
  // 70 below it, and three types make 200 + 3 * kEntrySpacing. A popup's fixed 560 holds its
  // single entry of 330, since 130 + 330 = 460 leaves 100 for the warning line.
  const float height = spec.popup ? 560.0f
                                  : 200.0f + PanelsPrefab::kEntrySpacing *
                                                 static_cast<float>(spec.upgradeTypes.size());
  engine::GameObject* card =
      Element("Card", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCardWidth, height});
  Picture(card, spec.look.card, 40.0f);
  // Sits on the card and not on the root, so what is done to the group affects the card and its
  // children but leaves the filter alone.
  auto* group = card->AddComponent<engine::CanvasGroup>();
  engine::Transform* c = &card->transform();
  // Made before the decorations and the title, so that these lie over it.
  if (spec.look.band.w > 0.0f) {
    engine::GameObject* band = Element("Band", c, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f},
                                       {kCardWidth - 28.0f, 104.0f});
    Picture(band, spec.look.band, 30.0f, {}, false);
  }
  // One picture at each upper corner. The right one is centred 150 in, against 70 on the left,
  // because the close button occupies that corner. At 64 down both sit near the middle of the
  // band, which is at 14 + 52 = 66.
  if (!spec.look.decoration.empty())
    for (int i = 0; i < 2; ++i)
      Picture(Element("Decoration" + std::to_string(i), c, {i == 0 ? 0.0f : 1.0f, 1.0f},
                      {0.5f, 0.5f}, {i == 0 ? 70.0f : -150.0f, -64.0f}, {96.0f, 96.0f}),
              kWhite, 0.0f, spec.look.decoration, false);
  if (!spec.popup) {
    // What the player has, just above the card, where the HUD's counter stood.
    engine::GameObject* plate =
        Element("Money", c, {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 16.0f}, {300.0f, 84.0f});
    Picture(plate, kCard, 42.0f, {}, false);
    Picture(Element("Coin", &plate->transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {16.0f, 0.0f},
                    {60.0f, 60.0f}),
            kWhite, 0.0f, "coin", false);
    auto* money = plate->AddComponent<PanelMoneyText>();
    money->amountText = Words(Element("Amount", &plate->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {30.0f, 0.0f}, {210.0f, 80.0f}),
                              "0", 48.0f);
  }
  Words(Element("Title", c, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {760.0f, 80.0f}),
        spec.title, 60.0f, engine::Text::Alignment::MiddleCenter, spec.look.title)
      ->outline = true;
  engine::GameObject* close =
      Element("CloseButton", c, {1.0f, 1.0f}, {1.0f, 1.0f}, {-22.0f, -22.0f}, {84.0f, 84.0f});
  engine::Button* closeButton = FaceButton(close, {0.75f, 0.25f, 0.28f, 1.0f}, "close");
  // Anchored to the bottom edge, so it keeps its place when the number of entries changes the
  // card's height. Its text is empty until a warning is set.
  engine::GameObject* warning =
      Element("Warning", c, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {880.0f, 56.0f});
  auto* warningText = warning->AddComponent<WarningText>();
  engine::Text* warningLine =
      Words(warning, "", 40.0f, engine::Text::Alignment::MiddleCenter, {1.0f, 0.45f, 0.40f, 1.0f});
  warningLine->outline = true;
  warningText->warningText = warningLine;
  // The height of 10 is nominal. Entries anchor to their parent's top edge, so they hang down from
  // this line, 130 below the card's top, and do not need the list to be as tall as they are.
  engine::GameObject* list =
      Element("Upgrades", c, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -130.0f}, {kCardWidth, 10.0f});
  auto* container = list->AddComponent<UpgradesContainer>();
  container->upgradeTypes = spec.upgradeTypes;
  container->entrySpacing = PanelsPrefab::kEntrySpacing;
  // A function rather than a ready object: the container can call it with a parent to get a fresh,
  // fully wired entry. Both builders must therefore keep the same signature.
  container->upgradeHolderTemplate = spec.popup ? PopupEntry : ListEntry;
  // Added once the children exist, so its fields can be set straight away. A type used for P has
  // to offer the members assigned below, or the template does not compile.
  P* panel = root->AddComponent<P>();
  panel->panelType = type;
  panel->isAlwaysPopup = spec.popup;
  panel->filterImage = filter;
  panel->closeButton = closeButton;
  panel->warningText = warningText;
  panel->panelItemsContainerCanvasGroup = group;
  return panel;
}

// The boss's call as a popup: what he wants and the one answer.
BossCamePanel* MakeBossCamePanel(engine::Transform* canvas) {
  engine::GameObject* root = Stretched("PanelBossCame", canvas);
  root->SetActive(false);
  engine::Transform* t = &root->transform();
  engine::GameObject* filter = Stretched("Filter", t);
  Picture(filter, {0.02f, 0.03f, 0.06f, 0.6f});
  filter->SetActive(false);
  engine::GameObject* card =
      Element("Card", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCardWidth, 420.0f});
  Picture(card, kCard, 40.0f);
  engine::Transform* c = &card->transform();
  Words(Element("Title", c, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {900.0f, 80.0f}),
        "THE BOSS IS HERE", 60.0f)
      ->outline = true;
  Words(Element("Message", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, {900.0f, 120.0f}),
        "He wants you in his office.", 46.0f, engine::Text::Alignment::MiddleCenter, kSoft);
  engine::GameObject* yes =
      Element("YesButton", c, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 36.0f}, {300.0f, 100.0f});
  engine::Button* yesButton = FaceButton(yes, kBuy);
  Words(
      Element("Text", &yes->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 90.0f}),
      "YES", 54.0f);
  // Unlike the panels from MakePanel, this one gets no panelType, close button, warning text or
  // canvas group here; YES is the one button on its card.
  auto* panel = root->AddComponent<BossCamePanel>();
  panel->isAlwaysPopup = true;
  panel->filterImage = filter;
  panel->yesButton = yesButton;
  return panel;
}

}  // namespace

// Makes the canvas and its UIManager first, then stores each finished panel in the manager's
// matching field. The caller gets the manager, and its object is the parent of everything built
// here.
UIManager* PanelsPrefab::Build() {
  engine::GameObject* canvasObject = engine::GameObject::Create("Panels");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  // Sizes in this code are units of a 1920 x 1080 screen, so a card of 1000 takes a little over
  // half the width. The match of 0.5 weighs width and height equally when the screen has another
  // shape.
  canvas->referenceResolution = {1920.0f, 1080.0f};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 10;  // over the HUD
  // The panel roots stretch over their parent's rectangle, so the canvas object needs one of its
  // own.
  canvasObject->AddComponent<engine::RectTransform>();
  engine::Transform* t = &canvasObject->transform();
  auto* ui = canvasObject->AddComponent<UIManager>();

  using T = UpgradeType;
  using P = Panel::Type;
  // The station panels: no backdrop, and one list entry for each type named. The order of the
  // types is the order handed to the container.
  ui->upgradeBuildingPanel = MakePanel<BuildingPanel>(
      t, P::UpgradeSewing,
      {"SEWING MACHINE", {T::SewingMachineSpeed, T::SewingMachineRopeCapacity}, false});
  ui->UpgradeRopePanel =
      MakePanel<UpgradeRopePanel>(t, P::UpgradeRope, {"ROLLER", {T::RollerCapacity}, false});
  ui->PlayerUpgradePanel = MakePanel<PlayerUpgradePanel>(
      t, P::PlayerUpgrade, {"YOUR STATS", {T::PlayerCapacity, T::PlayerCollectSpeed}, false});
  ui->WorkerUpgradePanel = MakePanel<WorkerUpgradePanel>(
      t, P::WorkerUpgrade, {"HR ROOM", {T::WorkerHire, T::WorkerCapacity, T::WorkerSpeed}, false});
  ui->ModelPurchasePanel =
      MakePanel<ModelPurchasePanel>(t, P::ModelPurchase, {"MODEL", {T::ModelCost}, false});
  // From here on the panels are popups. Give each a single upgrade type, because the card's height
  // is fixed and has room for one entry only.
  ui->InfiniteRopePanel = MakePanel<InfiniteRopePanel>(
      t, P::InfiniteRope, {"ENDLESS SPOOL", {T::RopeOfferInfinite}, true});
  ui->OfferModelPanel =
      MakePanel<OfferModelPanel>(t, P::OfferModel, {"DISCOUNT", {T::ModelOffer}, true});
  ui->OfferRopePanel =
      MakePanel<OfferRopePanel>(t, P::OfferRope, {"RICH YARN", {T::RopeOffer}, true});
  // Offers WorkerHire, the same upgrade type that the HR room lists, so a change to that type
  // touches both panels.
  ui->HireMePopupPanel =
      MakePanel<HireMePopupPanel>(t, P::HireMePopup, {"HIRE ME!", {T::WorkerHire}, true});
  // Each sale in its own colours: Black Friday black and gold, the summer sale sunny, the
  // winter sale icy, pride month in a rainbow band.
  ui->BlackFridayPanel = MakePanel<OferShopEventPanel>(t, P::BlackFriday,
                                                       {"BLACK FRIDAY",
                                                        {T::BlackFriday},
                                                        true,
                                                        {{0.04f, 0.04f, 0.05f, 1.0f},
                                                         {1.0f, 0.82f, 0.20f, 1.0f},
                                                         {0.18f, 0.15f, 0.05f, 1.0f},
                                                         "icon_black_friday"}});
  // The look is positional: card, title, band, decoration. The first three are colours of the same
  // type, so swapping two still compiles. The four sales share one panel class and differ in
  // panelType, upgrade type and look.
  ui->SummerSalePanel = MakePanel<OferShopEventPanel>(t, P::SummerSale,
                                                      {"SUMMER SALE",
                                                       {T::SummerSale},
                                                       true,
                                                       {{0.05f, 0.45f, 0.62f, 1.0f},
                                                        {1.0f, 0.93f, 0.35f, 1.0f},
                                                        {0.98f, 0.60f, 0.15f, 1.0f},
                                                        "icon_summer_sale"}});
  // The panel type is spelled with a dotless i while the upgrade type beside it has a plain one.
  ui->WinterSalePanel = MakePanel<OferShopEventPanel>(t, P::WınterSale,
                                                      {"WINTER SALE",
                                                       {T::WinterSale},
                                                       true,
                                                       {{0.16f, 0.26f, 0.50f, 1.0f},
                                                        {0.88f, 0.96f, 1.0f, 1.0f},
                                                        {0.55f, 0.78f, 0.95f, 1.0f},
                                                        "icon_winter_sale"}});
  ui->PrideMonthSalePanel = MakePanel<OferShopEventPanel>(t, P::PrideMonth,
                                                          {"PRIDE MONTH",
                                                           {T::PrideMonthSale},
                                                           true,
                                                           {{0.22f, 0.12f, 0.32f, 1.0f},
                                                            {1.0f, 1.0f, 1.0f, 1.0f},
                                                            {0.80f, 0.25f, 0.55f, 1.0f},
                                                            "icon_pride_sale"}});
  // The band's alpha is 0, so MakePanel creates no band object for it; the look changes just the
  // card and title colours.
  ui->OfferBrandPanel = MakePanel<OfferBrandPanel>(
      t, P::OfferBrand,
      {"BRAND DEAL",
       {T::OfferBrand},
       true,
       {{0.20f, 0.12f, 0.30f, 1.0f}, {1.0f, 0.84f, 0.30f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, ""}});
  ui->bossCamePanel = MakeBossCamePanel(t);
  // The place kept for the banner advertisement: a slim strip along the bottom. It has no
  // picture of its own and catches no press; the front-end draws the banner into it while
  // one shows.
  engine::GameObject* banner =
      Element("BannerPanel", t, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kBannerHeight});
  // Element pins to a single point, so the anchors are spread here over the whole bottom edge. The
  // width of 0 given above then means no more and no less than the parent's width, and the height
  // stays kBannerHeight.
  auto* bannerRect = banner->GetComponent<engine::RectTransform>();
  bannerRect->anchorMin = {0.0f, 0.0f};
  bannerRect->anchorMax = {1.0f, 0.0f};
  ui->bannerPanel = banner;
  return ui;
}

}  // namespace game
