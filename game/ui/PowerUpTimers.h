// The HUD's countdown of the running power-ups: one card per power-up (the model discount of
// each model, each roller's value boost, each machine's own brand, the seasonal sale, the
// brand visitor's deal), its icon, name and the whole seconds left, most urgent first.
// Drawing only: it reads the offers' own clocks every frame.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RopeOfferValueIncrease;

class PowerUpTimers : public engine::Component {
 public:
  struct Card {
    engine::ObjectRef<engine::GameObject> root;
    engine::ObjectRef<engine::Image> icon;
    engine::ObjectRef<engine::Text> text;
  };
  // The cards, top first; as many power-ups show as there are cards.
  std::vector<Card> cards;

  struct Running {
    std::string icon;
    std::string name;
    float secondsLeft = 0.0f;
  };
  // What runs now, most urgent first (the rollers through their value-boost clock).
  static std::vector<Running> Collect(const RopeOfferValueIncrease* rollers);

  void Update() override;

 private:
  // The level's rope clock, looked up again at most once a second while there is none.
  engine::ObjectRef<RopeOfferValueIncrease> _rollers;
  double _lookedAt = -1.0e9;
};

}  // namespace game
