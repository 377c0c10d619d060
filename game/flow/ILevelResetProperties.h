// Marker for whatever a level needs to reset itself (each level kind defines its own).
#pragma once

namespace game {

class ILevelResetProperties {
 public:
  virtual ~ILevelResetProperties() = default;
};

}  // namespace game
