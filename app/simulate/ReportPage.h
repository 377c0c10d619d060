// The simulation's page: its plots drawn by PLplot's SVG device (one file each under
// plots/) and inlined into one self-contained HTML file — no script, no network, no
// outside file. The page lays its plots in a grid of fixed cells (the sizes below), so a
// screenshot shows each plot at a known place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/simulate/Aggregate.h"

namespace app::simulate {

struct PageLayout {
  static constexpr int kHeaderHeight = 150;  // title and summary, above the plots
  static constexpr int kPlotWidth = 800;
  static constexpr int kPlotHeight = 450;
  static constexpr int kCellWidth = 820;
  static constexpr int kCellHeight = 470;
  static constexpr int kColumns = 2;
  static constexpr int kMargin = 10;  // left of the grid
};

struct Plot {
  std::string name;  // its file's stem: money, unlocks …
  std::string title;
  std::string svg;  // the file's text
};

// Draws every plot of `aggregate` into `folder` (created if need be). False with `error` set
// when a file cannot be written.
bool DrawPlots(const Aggregate& aggregate, const std::filesystem::path& folder,
               std::vector<Plot>& plots, std::string& error);

// The page: `summary` lines under the title, the plots, the table of differences and the
// failed runs.
std::string PageHtml(const Aggregate& aggregate, const std::vector<Plot>& plots,
                     const std::vector<std::string>& summary, const std::vector<RunRow>& failed);

}  // namespace app::simulate
