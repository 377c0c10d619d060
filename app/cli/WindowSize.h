// The window's command-line options: its size, the render quality and the render
// benchmark.
#pragma once

#include <optional>
#include <string_view>

#include "app/cli/Options.h"

namespace CLI {
class App;
}

namespace app {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// "WIDTHxHEIGHT" with each side 64 ... 16384 pixels ("1280x720", "720x1280"); none for
// anything else.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// Adds --window-size, --screenshot-resize, --quality and --render-bench, filling `options`.
void AddWindowOptions(CLI::App& cli, RunOptions& options);

}  // namespace app
