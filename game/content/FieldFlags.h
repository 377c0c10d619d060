// The field-list marks of the engine's reader, under the game's names, so that the
// definitions of components can list their fields without pulling in the JSON reader.
#pragma once

#include "engine/core/FieldFlags.h"

namespace game {

using engine::FieldNoun;
using engine::kRequired;
using engine::NounOf;
using engine::RequiredField;

}  // namespace game
