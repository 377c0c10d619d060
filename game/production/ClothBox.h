// A cloth box: a last-in first-out stack of clothes — a machine's output box, a model's input
// box, and (derived) the boss's mission boxes. The avatar, workers and models all take from
// the top. It owns no timing: whoever adds or takes a cloth moves it.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/content/FieldFlags.h"
#include "game/core/Enums.h"

namespace engine {
class GameObject;
}

namespace game {

class ClothController;
class Model;
class SewingMachine;

struct ClothBoxDef {
  // The name of the box's owner; not used by the box.
  Enums::ObjectName objectName = Enums::ObjectName::Model1;
  // Offset from one cloth to the next in the stack, in the box's local space.
  glm::vec3 increaseV{0.0f, 0.06f, 0.0f};
  // Configured on the box; not used by it.
  bool isClothBox = false;

  template <typename Self, typename Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("objectName", self.objectName, FieldNoun{"ObjectName"});
    visit("increaseV", self.increaseV);
    visit("isClothBox", self.isClothBox);
  }
};

class ClothBox : public engine::Component, public ClothBoxDef {
 public:
  // A machine sews no further cloth while its box holds more than this.
  static constexpr int kClothLimit = 50;

  // The clothes in the box, oldest first.
  std::vector<engine::ObjectRef<ClothController>> clothList;
  // Shown while the box holds more than kClothLimit; optional (a machine's box has one).
  engine::ObjectRef<engine::GameObject> fullSign;

  void Configure(const ClothBoxDef& def) { static_cast<ClothBoxDef&>(*this) = def; }

  // Puts `cloth` on top of the stack.
  void AddNewCloth(ClothController* cloth);
  // Takes the top (most recently added) cloth off the stack; null when the box is empty.
  ClothController* RemoveCloth();
  int ClothCount() const { return static_cast<int>(clothList.size()); }
  bool IsFull() const { return ClothCount() > kClothLimit; }
  // The local offset of the next stack position: increaseV × ClothCount().
  glm::vec3 GetIncreaseV() const { return increaseV * static_cast<float>(ClothCount()); }
  // Asks the box's model, if it has one, to dress from the box (a delivered cloth landed).
  void WearModel();

  Model* GetModel() const { return _model.Get(); }

  // Finds the box's model: the nearest on its own object or among its parents. A boss box
  // overrides this step.
  void Start() override;

 private:
  // The same append as AddNewCloth; nothing calls it.
  void InitialAdding(ClothController* cloth);
  void RefreshFullSign();

  engine::ObjectRef<Model> _model;
  // Declared; the box does not use it.
  engine::ObjectRef<SewingMachine> _sewingMachine;
};

}  // namespace game
