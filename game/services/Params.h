// The parameter set of a Tundrel report (an ordered list of keys with whole-number or text
// values), as the analytics service takes it.
#pragma once

#include "engine/services/AnalyticsParams.h"

namespace game {

using Params = engine::AnalyticsParams;

}  // namespace game
