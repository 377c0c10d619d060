// Marker component on the avatar.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class PlayerState : public engine::Component {};

}  // namespace game
