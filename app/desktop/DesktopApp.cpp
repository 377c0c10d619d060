// Desktop front-end (SDL2 + OpenGL 3.3 + ImGui).
#include <iostream>

#include "app/desktop/DesktopApp.h"

namespace app {

int RunDesktop(const RunOptions&) {
  std::cerr << "threadline: the desktop front-end is not built yet; use --headless --frames N\n";
  return 1;
}

}  // namespace app
