/*
 * Looks up pool type names in the shared enum table.
 */
#include "game/core/Enums.h"

namespace game::Pools {

std::string GetTypeStr(Types poolType) {
  return std::string(EnumName(poolType));
}

}  // namespace game::Pools
