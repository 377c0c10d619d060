// The level's timed offers: the clocks of the model, rope value, endless spool and one-machine
// brand offers, the seasonal sale and brand visitor spawners with their visitors (people built
// like the customers, each with a speech bubble over the head), and the floor-wide fire of a
// sale. A level is built whole before anything wakes, so its place in the objects does not matter.
//
// Fields: sales (the sale popups in turn: "BlackFriday", "SummerSale", "WinterSale",
// "PrideMonth"; default all four in that order; an empty list falls back to it with a log
// line), saleVisitor and brandVisitor (floor places [x, z], world, where the visitors wait out
// of sight and come from; default the placement's position).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/content/JsonReader.h"
#include "game/prefabs/PrefabLibrary.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct OffersPrefab {
  static constexpr const char* kName = "Offers";

  struct Config {
    std::vector<std::string> sales;
    std::optional<glm::vec2> saleVisitor;
    std::optional<glm::vec2> brandVisitor;
    std::vector<Panel::Type> saleTypes;  // from `sales`

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
      visit("sales", self.sales);
      visit("saleVisitor", self.saleVisitor);
      visit("brandVisitor", self.brandVisitor);
    }
  };

  static Config Read(FieldReader& fields);
  static engine::GameObject* Build(const Config& config, const Placed& placed,
                                   engine::Transform* parent);

  // The offer icon every offered object shows over itself: a bobbing gold coin with `text`.
  static engine::GameObject* BuildOfferIcon(engine::Transform* parent, glm::vec3 local,
                                            const std::string& text);
  // A visitor: a person with a speech bubble saying `words`; `sale` picks the sale's look.
  static engine::GameObject* BuildVisitor(engine::Transform* parent, bool sale,
                                          const std::string& words);
};

}  // namespace game
