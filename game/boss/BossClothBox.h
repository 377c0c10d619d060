// A boss box: a cloth box that is one mission of the boss, wanting clothes of one kind (and,
// when missions are coloured, of one colour combination). Its progress is the saved mission at
// index `id` of the level's `bossMissions`; the avatar offers it each matching cloth.
//
//   set-up ............... Start: one box after the other in id order (id / 10 s of game
//                          time), the demand from the balance table of the level, the saved
//                          mission found or added, the delivered pile rebuilt, the HUD widget
//   offering a cloth ..... CheckIfCompletedIncreaseCount
//   the level's check .... CheckIfCompleted: every mission done opens and closes the floor
//
// When the last mission completes, the completing cloth runs the level-wide check itself, so
// the floor opens at that moment rather than when a surplus cloth is offered.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ObjectRef.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"
#include "game/production/ClothBox.h"

namespace engine {
class GameObject;
class MeshRenderer;
class WorldText;
}  // namespace engine

namespace game {

struct BossMission;

struct BossClothBoxDef {
  Enums::ClothType clothType = Enums::ClothType::Tshirt;
  // Ascending, once each: the avatar compares it entry by entry with a cloth's sorted colours.
  std::vector<Pools::RopeColorType> wantedColors;
  // The mission's number in the level: 0, 1, 2 … without gaps (the saved list's index).
  int id = 0;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("clothType", self.clothType, FieldNoun{"ClothType"});
    visit("wantedColors", self.wantedColors);
    visit("id", self.id);
  }
};

class BossClothBox : public ClothBox, public BossClothBoxDef {
 public:
  // The text the box shows: the collected count and the demand.
  static std::string CollectedText(int collected, int desired);

  // The pool of the wanted kind: the delivered pile is rebuilt from it at load.
  Pools::Types clothTypePool = Pools::Types::Tshirt;
  // The rebuilt pile's look with coloured missions, and without.
  engine::MaterialPtr wantedMaterial;
  engine::MaterialPtr wantedMaterialNoColor;
  // The ground marker in the wanted colour, and its material without coloured missions.
  engine::ObjectRef<engine::MeshRenderer> ground;
  engine::MaterialPtr groundColorless;
  // How many clothes the mission wants; the balance table of the level replaces it at set-up.
  int desiredValue = 0;
  // The progress text on the box.
  engine::ObjectRef<engine::WorldText> collected;
  // Hidden, and shown, when every mission of the level is complete.
  std::vector<engine::ObjectRef<engine::GameObject>> objectCloseOnComplete;
  std::vector<engine::ObjectRef<engine::GameObject>> objectOpenOnComplete;
  // The HUD widget's picture and colour (with coloured missions) for this mission.
  std::string widgetPicture;
  glm::vec4 widgetColor{1.0f};

  using ClothBox::Configure;
  void Configure(const BossClothBoxDef& def) { static_cast<BossClothBoxDef&>(*this) = def; }

  // Offers one matching cloth to the mission. False when it was counted, true when the mission
  // was full already (the cloth is refused).
  bool CheckIfCompletedIncreaseCount();
  // The level-wide completion check: with every saved mission of the level complete, the
  // configured objects open and close.
  void CheckIfCompleted();

  // The saved mission of this box; null before the set-up has found or added it.
  BossMission* Mission() const;
  int CollectedMaterials() const;
  bool IsSetUp() const { return _setUp; }

  // Replaces the base box's step (a boss box has no model), then sets the mission up.
  void Start() override;

 private:
  engine::Routine SetUp();
  void ShowCollected();

  bool _setUp = false;
};

}  // namespace game
