// Opens a machine's offer when the avatar walks into it.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class PlayerOfferController : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
