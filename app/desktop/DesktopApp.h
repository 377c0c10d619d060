// The window front-end: SDL2 window, OpenGL 3.3 renderer, ImGui HUD.
#pragma once

#include "app/cli/Options.h"

namespace app {

int RunDesktop(const RunOptions& options);

}  // namespace app
