// The count of the avatar's stack over its back ("3/5") while it carries some and has room
// for more; empty-handed it says nothing, and a full stack shows the "MAX" sign instead.
#pragma once

#include <string>

#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class PlayerStackController;

class StackCountSign : public engine::Component {
 public:
  engine::ObjectRef<PlayerStackController> stack;
  engine::ObjectRef<engine::WorldText> text;

  // What the sign says for `count` of `capacity` ("" when it says nothing).
  static std::string Words(int count, int capacity);

  void LateUpdate() override;
};

}  // namespace game
