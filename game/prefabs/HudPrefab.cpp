/*
 * Puts together two canvases from code: the HUD with its joystick and game panel, and the black
 * fade between levels with its level-complete card. A widget is made the same way throughout: an
 * object is created under its parent, gets its rectangle, then its image or text, and the pointers
 * to those go into the component that drives it. Most top-level widgets are then registered as
 * rows of one HudLayout, which reads the rectangle, so that must exist first. The panel is
 * switched off before its widgets are made and on after the last pointer is set. Creation order
 * also counts, as later siblings lie over earlier ones.
 */
#include "game/prefabs/HudPrefab.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/BossMissionUi.h"
#include "game/ui/GamePanel.h"
#include "game/ui/GuideUi.h"
#include "game/ui/HapticOnOffButton.h"
#include "game/ui/HudLayout.h"
#include "game/ui/LevelCompleteCard.h"
#include "game/ui/LevelProgressUi.h"
#include "game/ui/LevelTransitionPanel.h"
#include "game/ui/MoneyCounterFeedback.h"
#include "game/ui/PowerUpTimers.h"
#include "game/ui/ScaleUpDownAnimation.h"
#include "game/ui/SetPanelBounds.h"
#include "game/ui/TweenController.h"
#include "game/ui/UIController.h"
#include "game/ui/WarningText.h"

namespace game {

namespace {

// Adds the RectTransform, so it is called once per object and before anything fetches that
// component. With both anchors at one point, size is the plain size. With anchors apart it is
// added to the span between them, so a negative value is an inset: {-24, 0} across the 300-wide
// badge gives 276, or 12 free on either side.
engine::RectTransform* Layout(engine::GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax,
                              glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// Fills the parent exactly: the anchors are its opposite corners and the zero size adds nothing to
// that span.
engine::RectTransform* Stretch(engine::GameObject* go) {
  return Layout(go, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

// Returns the image so that a caller can set a sprite in the same statement or store the pointer.
// Something that must catch presses adds its Image directly, as the haptics button and the fade
// do.
engine::Image* Decor(engine::GameObject* go, glm::vec4 color, float cornerRadius = 0.0f) {
  auto* image = go->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  image->raycastTarget = false;  // decoration: presses go through to the joystick
  return image;
}

// Sets only size and outline. Wording, colour and alignment keep the component's defaults unless
// the caller changes them on the returned text.
engine::Text* Label(engine::GameObject* go, float fontSize) {
  auto* text = go->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->outline = true;
  return text;
}

// Opaque. See-through cards take its x, y and z and supply their own alpha, from 0.75 to 0.9.
constexpr glm::vec4 kCardColor{0.10f, 0.12f, 0.18f, 1.0f};
// Used for both the badge's rectangle and its layout row, so the two sizes cannot drift apart.
// kGuideSize does the same for the hint card.
constexpr glm::vec2 kBadgeSize{300.0f, 100.0f};
// The banner advertisement's strip along the bottom edge (PanelsPrefab's BannerPanel).
constexpr float kBannerStrip = 84.0f;
constexpr glm::vec2 kGuideSize{880.0f, 92.0f};

// A pop-up message on a rounded card: the card is the object WarningText scales.
WarningText* BuildWarningText(const char* name, engine::Transform* parent, glm::vec2 anchor,
                              glm::vec2 size) {
  engine::GameObject* card = engine::GameObject::Create(name, parent);
  Layout(card, anchor, anchor, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Decor(card, {kCardColor.x, kCardColor.y, kCardColor.z, 0.9f}, 28.0f);
  engine::GameObject* label = engine::GameObject::Create("Text", &card->transform());
  Stretch(label);
  engine::Text* text = Label(label, 52.0f);
  text->color = {1.0f, 0.86f, 0.30f, 1.0f};
  auto* warning = card->AddComponent<WarningText>();
  warning->warningText = text;
  // Zero scale hides the card while the object itself stays on, unlike the cards hidden with
  // SetActive(false).
  card->transform().SetLocalScale(glm::vec3(0.0f));  // idle until shown
  return warning;
}

}  // namespace

engine::GameObject* HudPrefab::Build() {
  engine::GameObject* canvasObject = engine::GameObject::Create("HUD");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  // Sizes and offsets below are in units of this resolution, not in screen pixels; the 0.5 gives
  // width and height equal weight when the screen has another shape.
  canvas->referenceResolution = {1920.0f, 1080.0f};
  canvas->matchWidthOrHeight = 0.5f;
  canvasObject->AddComponent<engine::RectTransform>();

  // First, so it lies under everything else; it spans the whole screen, notch included. It
  // sits beside the game panel, not in it: a full panel over the game panel (an upgrade
  // station's list) hides the game panel, and the avatar must still walk off the station.
  engine::GameObject* joystick =
      engine::GameObject::Create("FloatingJoystick", &canvasObject->transform());
  Stretch(joystick);
  auto* floatingJoystick = joystick->AddComponent<engine::FloatingJoystick>();

  engine::GameObject* panelObject =
      engine::GameObject::Create("GamePanel", &canvasObject->transform());
  // Off while it is put together, so its components wake with their fields set.
  panelObject->SetActive(false);
  Stretch(panelObject);
  auto* panel = panelObject->AddComponent<GamePanel>();
  panel->panelType = Panel::Type::Game;
  engine::Transform* root = &panelObject->transform();

  // The joystick is the panel's sibling, not its child, so the panel needs this pointer to reach
  // it.
  panel->floatingJoystick = floatingJoystick;

  // The widgets keep clear of a notch and rounded corners.
  engine::GameObject* safe = engine::GameObject::Create("SafeArea", root);
  // The safe area starts as the full panel, and SetPanelBounds is what keeps it clear of the
  // edges. Widgets are parented to it rather than to the panel, so their anchors are measured
  // within it.
  Stretch(safe);
  safe->AddComponent<SetPanelBounds>();
  engine::Transform* widgets = &safe->transform();
  // Every widget is a row of the layout, which places it for the screen's shape.
  auto* layout = safe->AddComponent<HudLayout>();
  panel->layout = layout;
  // Tells the layout how much height at the bottom belongs to the banner.
  layout->bottomReserve = kBannerStrip;
  // Registers an object under its own name. The size is passed separately from the rectangle, so a
  // widget whose size is written out twice must have both changed together. Call it only after
  // Layout, or there is no RectTransform to hand over.
  const auto row = [layout](engine::GameObject* go, HudLayout::Column column, glm::vec2 size) {
    layout->AddRow(go->Name(), column, size, go->GetComponent<engine::RectTransform>());
  };
  using Column = HudLayout::Column;

  // The level badge: the level's number over a bar of the pads opened.
  engine::GameObject* badge = engine::GameObject::Create("LevelBadge", widgets);
  Layout(badge, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {28.0f, -24.0f}, kBadgeSize);
  Decor(badge, kCardColor, 30.0f);
  engine::GameObject* levelLabel = engine::GameObject::Create("Level", &badge->transform());
  // The level and the count share the upper 55% of the badge and the same rectangle; one is
  // aligned left and the other right, so they sit at opposite ends of one line.
  Layout(levelLabel, {0.0f, 0.45f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-24.0f, 0.0f});
  engine::Text* levelText = Label(levelLabel, 40.0f);
  levelText->alignment = engine::Text::Alignment::MiddleLeft;
  engine::GameObject* countLabel = engine::GameObject::Create("Count", &badge->transform());
  Layout(countLabel, {0.0f, 0.45f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-24.0f, 0.0f});
  engine::Text* countText = Label(countLabel, 34.0f);
  countText->alignment = engine::Text::Alignment::MiddleRight;
  countText->color = {1.0f, 0.86f, 0.30f, 1.0f};
  engine::GameObject* bar = engine::GameObject::Create("Bar", &badge->transform());
  // On the 100-high badge these anchors run from 14 to 36, a bar 22 high below the texts, and 300
  // - 28 = 272 wide.
  Layout(bar, {0.0f, 0.14f}, {1.0f, 0.36f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-28.0f, 0.0f});
  Decor(bar, {1.0f, 1.0f, 1.0f, 0.18f}, 8.0f);
  engine::GameObject* barFill = engine::GameObject::Create("Fill", &bar->transform());
  // Starts with no width: both anchors are on the bar's left edge and the size is zero. With the
  // pivot on that edge too, a wider fill grows to the right.
  auto* fillRect =
      Layout(barFill, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  Decor(barFill, {0.36f, 0.86f, 0.42f, 1.0f}, 8.0f);
  auto* progress = badge->AddComponent<LevelProgressUi>();
  progress->levelText = levelText;
  progress->countText = countText;
  progress->fill = fillRect;
  panel->levelProgress = progress;

  engine::GameObject* counter = engine::GameObject::Create("MoneyCounter", widgets);
  Layout(counter, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {340.0f, 96.0f});
  // Opaque: a see-through counter lets the world's labels show through its figures.
  Decor(counter, kCardColor, 48.0f);
  engine::GameObject* coin = engine::GameObject::Create("Coin", &counter->transform());
  Layout(coin, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {68.0f, 68.0f});
  Decor(coin, {1.0f, 1.0f, 1.0f, 1.0f})->sprite = "coin";
  engine::GameObject* amount = engine::GameObject::Create("MoneyText", &counter->transform());
  // The text is 340 - 100 = 240 wide with its centre moved 40 to the right, so it runs from 90 to
  // 330. The coin covers 14 to 82, which leaves a gap of 8 between them.
  Layout(amount, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {40.0f, 0.0f}, {-100.0f, 0.0f});
  engine::Text* amountText = Label(amount, 58.0f);
  counter->AddComponent<UIController>()->moneyTxt = amountText;
  row(badge, Column::TopLeft, kBadgeSize);
  row(counter, Column::TopCenter, {340.0f, 96.0f});
  auto* feedback = counter->AddComponent<MoneyCounterFeedback>();
  // Fetches the image that Decor put on the counter, so the Decor call has to come first.
  feedback->plate = counter->GetComponent<engine::Image>();
  // The panel's money holder points at the same text as the UIController above, so both refer to
  // one figure on the screen.
  CurrencyAmountHolder money;
  money.holderID = CurrencyAmountHolderID::Money;
  money.amountText = amountText;
  panel->currencyAmountHolders.push_back(money);

  engine::GameObject* haptics = engine::GameObject::Create("HapticsButton", widgets);
  Layout(haptics, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-28.0f, -24.0f}, {96.0f, 96.0f});
  auto* hapticsCard = haptics->AddComponent<engine::Image>();  // catches its presses
  hapticsCard->color = kCardColor;
  hapticsCard->cornerRadius = 48.0f;
  engine::GameObject* hapticsIcon = engine::GameObject::Create("Icon", &haptics->transform());
  Layout(hapticsIcon, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-16.0f, -16.0f});
  auto* hapticsToggle = haptics->AddComponent<HapticOnOffButton>();
  hapticsToggle->hapticButton = haptics->AddComponent<engine::Button>();
  // The icon is inset to 80 by 80 and lets presses through, so the round card behind it receives
  // them over its whole area.
  hapticsToggle->buttonImage = Decor(hapticsIcon, {1.0f, 1.0f, 1.0f, 1.0f});
  row(haptics, Column::TopRight, {96.0f, 96.0f});

  // The guide's hint card: what to do next, low on the screen, where the eye is on the avatar
  // and the floor ahead of it stays clear.
  engine::GameObject* guideCard = engine::GameObject::Create("GuideHint", widgets);
  Layout(guideCard, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -140.0f}, kGuideSize);
  Decor(guideCard, {kCardColor.x, kCardColor.y, kCardColor.z, 0.85f}, 36.0f);
  engine::GameObject* guideLabel = engine::GameObject::Create("Text", &guideCard->transform());
  Stretch(guideLabel);
  engine::Text* guideText = Label(guideLabel, 44.0f);
  guideText->color = {1.0f, 0.92f, 0.55f, 1.0f};
  // Only the card is switched off. Its rectangle is still registered as a row, so it has its place
  // when the guide shows it.
  guideCard->SetActive(false);
  row(guideCard, Column::Bottom, kGuideSize);

  panel->generalPurposeWarningText =
      BuildWarningText("GeneralPurposeWarningText", widgets, {0.5f, 0.72f}, {900.0f, 110.0f});
  // Built here beside the other warning, but registered as a row later, after the drag hint, in
  // the bottom column.
  panel->releaseToDigText =
      BuildWarningText("ReleaseToDigText", widgets, {0.5f, 0.30f}, {700.0f, 100.0f});
  row(&panel->generalPurposeWarningText->gameObject(), Column::Middle, {900.0f, 110.0f});

  engine::GameObject* hint = engine::GameObject::Create("DragToMoveTutorial", widgets);
  Layout(hint, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 90.0f});
  Decor(hint, {kCardColor.x, kCardColor.y, kCardColor.z, 0.75f}, 45.0f);
  engine::GameObject* hintText = engine::GameObject::Create("Text", &hint->transform());
  Stretch(hintText);
  Label(hintText, 46.0f)->text = "DRAG TO MOVE";
  auto* pulse = hint->AddComponent<ScaleUpDownAnimation>();
  // startOnEnable makes the pulse begin when the hint is switched on. The panel is still off here,
  // so tweenAnimation is set before that can happen.
  auto* pulseController = hint->AddComponent<TweenController>();
  pulseController->tweenAnimation = pulse;
  pulseController->startOnEnable = true;
  panel->dragToMoveTutorial = hint;
  row(hint, Column::Bottom, {520.0f, 90.0f});
  row(&panel->releaseToDigText->gameObject(), Column::Bottom, {700.0f, 100.0f});

  // The boss's mission widgets go here, one per mission id from the top, hidden until issued:
  // a card with the wanted garment's picture and the count.
  engine::GameObject* missions = engine::GameObject::Create("BossMissions", widgets);
  // Tall enough for every widget at its step: 4 × 108 = 432. The area itself stays on while its
  // cards are hidden.
  Layout(missions, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {28.0f, -140.0f},
         {260.0f, kMissionWidgetStep * static_cast<float>(kMissionWidgets)});
  panel->bossMissionArea = missions;
  for (int i = 0; i < kMissionWidgets; ++i) {
    engine::GameObject* card =
        engine::GameObject::Create("BossMission" + std::to_string(i), &missions->transform());
    // Cards hang from the top of the area, each a step lower: 0, -108, -216, -324. A card is 96
    // high, so 12 stays free between neighbours.
    Layout(card, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
           {0.0f, -kMissionWidgetStep * static_cast<float>(i)}, {240.0f, 96.0f});
    Decor(card, {kCardColor.x, kCardColor.y, kCardColor.z, 0.85f}, 30.0f);
    engine::GameObject* picture = engine::GameObject::Create("Picture", &card->transform());
    Layout(picture, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 0.0f}, {76.0f, 76.0f});
    engine::GameObject* count = engine::GameObject::Create("Count", &card->transform());
    // Runs from 94 to 234 on the 240-wide card, clear of the picture, which ends at 88.
    Layout(count, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {44.0f, 0.0f}, {-100.0f, 0.0f});
    auto* widget = card->AddComponent<BossMissionUi>();
    widget->image = Decor(picture, {1.0f, 1.0f, 1.0f, 1.0f});
    widget->text = Label(count, 50.0f);
    card->SetActive(false);
  }
  row(missions, Column::TopLeft,
      {260.0f, kMissionWidgetStep * static_cast<float>(kMissionWidgets)});
  // The coins that fly to the counter, over every widget but the guide's arrow.
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* coin = engine::GameObject::Create("FlyingCoin", widgets);
    // Anchored to the lower left corner of the safe area with the pivot in the middle, so the
    // anchored position is the coin's centre measured from that corner. The coins are children of
    // the safe area and not of the counter, whose feedback component holds them. The guide's arrow
    // is anchored the same way.
    Layout(coin, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    Decor(coin, {1.0f, 1.0f, 1.0f, 1.0f})->sprite = "coin";
    coin->SetActive(false);
    feedback->coins.emplace_back(coin->GetComponent<engine::RectTransform>());
  }
  // The guide's arrow moves freely over the floor.
  engine::GameObject* arrow = engine::GameObject::Create("GuideArrow", widgets);
  Layout(arrow, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f});
  auto* arrowImage = Decor(arrow, {1.0f, 0.84f, 0.16f, 1.0f});
  arrowImage->sprite = "arrow:-90";
  arrow->SetActive(false);
  // Sits on the safe area, which stays on, because the card and the arrow it controls are both
  // switched off at the start.
  auto* guide = safe->AddComponent<GuideUi>();
  guide->hintCard = guideCard;
  guide->hintText = guideText;
  guide->arrow = arrow->GetComponent<engine::RectTransform>();
  guide->arrowImage = arrowImage;
  panel->guide = guide;

  // The running power-ups' countdowns, under the money counter: one card each.
  engine::GameObject* timers = engine::GameObject::Create("PowerUpTimers", widgets);
  Layout(timers, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -136.0f}, {560.0f, 300.0f});
  // Sits on the parent of the cards, so it stays on while they are hidden.
  auto* countdown = timers->AddComponent<PowerUpTimers>();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* card =
        engine::GameObject::Create("PowerUp" + std::to_string(i), &timers->transform());
    // Steps of 72 with cards 64 high leave gaps of 8. The fourth card starts at -216 and ends at
    // -280, within the 4 × 72 = 288 reserved by the row below.
    Layout(card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -72.0f * static_cast<float>(i)},
           {540.0f, 64.0f});
    Decor(card, {0.55f, 0.12f, 0.10f, 0.85f}, 32.0f);
    engine::GameObject* icon = engine::GameObject::Create("Icon", &card->transform());
    Layout(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {52.0f, 52.0f});
    engine::GameObject* text = engine::GameObject::Create("Text", &card->transform());
    // 540 - 70 = 470 wide and moved 30 to the right, so the words run from 65 to 535, past the
    // icon's end at 60.
    Layout(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {30.0f, 0.0f}, {-70.0f, 0.0f});
    engine::Text* words = Label(text, 36.0f);
    words->color = {1.0f, 0.90f, 0.45f, 1.0f};
    countdown->cards.push_back({card, Decor(icon, {1.0f, 1.0f, 1.0f, 1.0f}), words});
    card->SetActive(false);
  }
  row(timers, Column::Middle, {560.0f, 72.0f * 4.0f});

  // Wakes the panel's components, so it must stay behind the last field assignment; a widget added
  // after it would wake before its pointers are set.
  panelObject->SetActive(true);
  return canvasObject;
}

// Returns the panel component, not the canvas object, and leaves the canvas switched off. The game
// panel is only stored, so Build has to run first for there to be one to pass.
LevelTransitionPanel* HudPrefab::BuildTransitionPanel(GamePanel* gamePanel) {
  engine::GameObject* canvasObject = engine::GameObject::Create("Transition");
  // Off until a fade starts; the panel wakes (and takes its image's colour) then.
  canvasObject->SetActive(false);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {1920.0f, 1080.0f};
  canvas->sortingOrder = 1000;  // above every panel
  canvasObject->AddComponent<engine::RectTransform>();
  engine::GameObject* fade = engine::GameObject::Create("Fade", &canvasObject->transform());
  Stretch(fade);
  // Added directly and not through Decor, which would let presses through. It starts fully
  // transparent, and the same image goes to both the transition panel and the level-complete card.
  auto* image = fade->AddComponent<engine::Image>();
  image->color = {0.0f, 0.0f, 0.0f, 0.0f};
  image->raycastTarget = true;  // nothing under it reacts while the screen changes
  auto* panel = canvasObject->AddComponent<LevelTransitionPanel>();
  panel->panelType = Panel::Type::Transition;
  panel->fadeImage = image;
  panel->gamePanel = gamePanel;

  // The level-complete card, over the black: a dark plate with the title and the reward.
  engine::GameObject* card =
      engine::GameObject::Create("LevelComplete", &canvasObject->transform());
  Layout(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, {820.0f, 320.0f});
  Decor(card, kCardColor, 44.0f);
  auto* group = card->AddComponent<engine::CanvasGroup>();
  engine::GameObject* title = engine::GameObject::Create("Title", &card->transform());
  // The title takes the part of the 320-high card above 0.55, or 176. With its inset and shift it
  // runs from 176 to 300, and the reward below runs from 20 to 176, so the two meet without
  // overlapping.
  Layout(title, {0.0f, 0.55f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {-40.0f, -20.0f});
  engine::Text* titleText = Label(title, 64.0f);
  engine::GameObject* reward = engine::GameObject::Create("Reward", &card->transform());
  Layout(reward, {0.0f, 0.0f}, {1.0f, 0.55f}, {0.5f, 0.5f}, {30.0f, 10.0f}, {-120.0f, -20.0f});
  engine::Text* rewardText = Label(reward, 84.0f);
  rewardText->color = {1.0f, 0.84f, 0.22f, 1.0f};
  engine::GameObject* coin = engine::GameObject::Create("Coin", &card->transform());
  Layout(coin, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {70.0f, 50.0f}, {96.0f, 96.0f});
  Decor(coin, {1.0f, 1.0f, 1.0f, 1.0f})->sprite = "coin";
  // On the canvas object rather than on the card, since the card is switched off separately.
  auto* complete = canvasObject->AddComponent<LevelCompleteCard>();
  complete->card = card;
  complete->group = group;
  complete->titleText = titleText;
  complete->rewardText = rewardText;
  complete->fadeImage = image;
  // Off on its own account, so switching the canvas on for a fade does not by itself bring the
  // card up.
  card->SetActive(false);
  panel->completeCard = complete;
  return panel;
}

}  // namespace game
