#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

GameObject* MakeCanvas(const std::string& name, int sortingOrder, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  go->AddComponent<RectTransform>();
  return go;
}

GameObject* MakeElement(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  go->AddComponent<RectTransform>();
  return go;
}

std::vector<std::string> Order() {
  std::vector<std::string> names;
  for (const UiTree::Entry& e : UiTree::Collect({1080, 1920})) names.push_back(e.object->Name());
  return names;
}

using Names = std::vector<std::string>;

TEST(UiTree, CanvasesDrawBySortingOrderThenAgeWhateverWasSwitchedOffAndOn) {
  World world;
  GameObject* hud = MakeCanvas("Hud", 0);
  MakeElement("Money", hud);
  GameObject* popups = MakeCanvas("Popups", 0);
  MakeElement("Offer", popups);
  GameObject* fade = MakeCanvas("Fade", 10);
  // A nested canvas is part of its parent's tree, drawn in place.
  MakeCanvas("Inner", -5, &MakeElement("Panel", hud)->transform());
  GameObject* hidden = MakeElement("Hidden", popups);
  MakeElement("HiddenChild", hidden);
  hidden->SetActive(false);
  const Names expected{"Hud", "Money", "Panel", "Inner", "Popups", "Offer", "Fade"};
  EXPECT_EQ(Order(), expected);

  // Switched off and on again, the older canvas still comes first among equals (the
  // registry's own order is not the drawing order).
  hud->SetActive(false);
  EXPECT_EQ(Order(), (Names{"Popups", "Offer", "Fade"}));
  hud->SetActive(true);
  EXPECT_EQ(Order(), expected);
  hud->GetComponent<Canvas>()->SetEnabled(false);
  hud->GetComponent<Canvas>()->SetEnabled(true);
  EXPECT_EQ(Order(), expected);

  fade->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(Order().front(), "Fade");
}

}  // namespace
}  // namespace engine
