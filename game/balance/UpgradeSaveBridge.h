// Connects the upgrades to the save record: an upgrade's level per object lives in the
// save manager's per-object records, and those records need the `startingLevel` of the
// current level's upgrade of a kind. Installed once at boot.
#pragma once

namespace game {

void InstallUpgradeSaveBridge();

}  // namespace game
