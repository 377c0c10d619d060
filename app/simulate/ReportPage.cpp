/*
 * Draws an aggregate as SVG plots with PLplot and builds a single HTML page around them. DrawPlots
 * comes first: it writes a file per plot, reads it back and appends its text to a list, which
 * PageHtml then embeds above the tables of differences and failed runs. PLplot draws on its
 * current stream, so the plotting functions take no handle and must run while an SvgFile is alive.
 * Colours follow a configuration's index, which keeps them the same from plot to plot.
 */
#include "app/simulate/ReportPage.h"

#include <fmt/format.h>
#include <plplot.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app::simulate {

namespace {

// Colour map 0: background, ink, grid, then one colour per configuration (solid) and the
// same colours again, translucent, for bands and boxes.
constexpr int kInk = 1;
constexpr int kGrid = 2;
constexpr int kFirstSeries = 3;
constexpr int kSeriesColours = 8;
// The solid colours take entries 3 to 10 and the translucent ones 11 to 18, so the map needs 19
// entries.
constexpr int kFirstFill = kFirstSeries + kSeriesColours;
constexpr int kPalette[kSeriesColours][3] = {{31, 119, 180},  {214, 39, 40},  {44, 160, 44},
                                             {148, 103, 189}, {255, 127, 14}, {23, 190, 207},
                                             {140, 86, 75},   {227, 119, 194}};

// Colours repeat after eight configurations: index 8 gets entry 3 again, like index 0.
int Series(std::size_t config) {
  return kFirstSeries + static_cast<int>(config % kSeriesColours);
}
// Wraps the same way as Series, so a fill matches its outline.
int Fill(std::size_t config) {
  return kFirstFill + static_cast<int>(config % kSeriesColours);
}

// One SVG file drawn by PLplot: a stream of its own from construction to destruction.
class SvgFile {
 public:
  // The order matters: plmkstrm makes the new stream current, the device, file name, page size and
  // colours are set on it, and plinit then opens the page with them. pladv moves to the first
  // subpage, which a viewport needs.
  SvgFile(const std::filesystem::path& file, int width, int height) {
    PLINT stream = 0;
    plmkstrm(&stream);
    plsdev("svg");
    plsfnam(file.c_str());
    plspage(0, 0, width, height, 0, 0);
    plscmap0n(kFirstFill + kSeriesColours);
    plscol0a(0, 255, 255, 255, 1.0);
    plscol0a(kInk, 30, 30, 30, 1.0);
    plscol0a(kGrid, 210, 210, 210, 1.0);
    for (int i = 0; i < kSeriesColours; ++i) {
      plscol0a(kFirstSeries + i, kPalette[i][0], kPalette[i][1], kPalette[i][2], 1.0);
      plscol0a(kFirstFill + i, kPalette[i][0], kPalette[i][1], kPalette[i][2], 0.25);
    }
    plinit();
    pladv(0);
  }
  // Ends the current stream and closes the file, so the SVG is complete only after destruction.
  // This stream must still be the current one at that point.
  ~SvgFile() { plend1(); }
  // A copy would end the stream a second time.
  SvgFile(const SvgFile&) = delete;
  SvgFile& operator=(const SvgFile&) = delete;
};

// Axes, grid and labels over the world window.
void Frame(double x0, double x1, double y0, double y1, const char* xopt, const char* xlabel,
           const char* ylabel, const std::string& title) {
  // The viewport is given in fractions of the page and leaves margins for the labels. The window
  // must have a width and a height above zero, which the callers ensure with lower bounds on their
  // maxima.
  plvpor(0.11, 0.97, 0.14, 0.9);
  plwind(x0, x1, y0, y1);
  plcol0(kGrid);
  plwidth(0.5);
  // The grid goes first so that the axes are drawn over it. A tick interval of 0 lets PLplot
  // choose the spacing.
  plbox("g", 0, 0, "g", 0, 0);
  plcol0(kInk);
  plwidth(1.0);
  plschr(0, 0.8);
  // `xopt` decides what the x axis carries: "bcnst" gives ticks and numbers, "bc" just the two
  // edges, for plots that write group names there themselves.
  plbox(xopt, 0, 0, "bcnstv", 0, 0);
  pllab(xlabel, ylabel, "");
  plschr(0, 1.0);
  // Written apart from pllab, whose title stays empty, so that it gets the full character size
  // while the axis labels are smaller.
  plmtex("t", 1.2, 0.5, 0.5, title.c_str());
}

// Needs a viewport already set. The negative offset puts the text inside the plot, below its top
// edge.
void NoData() {
  plcol0(kInk);
  plmtex("t", -3.0, 0.5, 0.5, "no finished runs");
}

// pllegend reads one entry per configuration from each of these arrays, so they must share the
// length of `configs`. The text pointers borrow the names held there. `boxes` selects colour
// boxes, to match the box plots, instead of lines.
void Legend(const std::vector<ConfigSummary>& configs, bool boxes) {
  if (configs.empty()) return;
  const auto n = static_cast<PLINT>(configs.size());
  std::vector<PLINT> opts(configs.size(), boxes ? PL_LEGEND_COLOR_BOX : PL_LEGEND_LINE);
  std::vector<PLINT> textColours(configs.size(), kInk), colours, patterns(configs.size(), 0),
      styles(configs.size(), 1), zeros(configs.size(), 0);
  std::vector<PLFLT> widths(configs.size(), 2.0), scales(configs.size(), 0.8),
      boxWidths(configs.size(), 1.0);
  std::vector<const char*> text;
  for (std::size_t i = 0; i < configs.size(); ++i) {
    colours.push_back(Series(i));
    text.push_back(configs[i].config.c_str());
  }
  PLFLT width = 0, height = 0;
  plschr(0, 0.7);
  // Colours and styles for both boxes and lines are passed, and `opts` decides which are used. No
  // entry asks for a symbol, so the symbol texts can be null.
  pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           PL_POSITION_TOP | PL_POSITION_RIGHT | PL_POSITION_INSIDE, 0.01, 0.01, 0.05, 0, kGrid, 1,
           n, 1, n, opts.data(), 0.6, 0.8, 1.6, 0.0, textColours.data(), text.data(),
           colours.data(), patterns.data(), scales.data(), boxWidths.data(), colours.data(),
           styles.data(), widths.data(), zeros.data(), scales.data(), zeros.data(), nullptr);
  // Character size is state of the stream, so it is put back for whatever is drawn next.
  plschr(0, 1.0);
}

void MoneyPlot(const Aggregate& a, const std::string& title) {
  // The 90th percentile is the upper edge of what is drawn, so it alone sets the height. The lower
  // bounds of 1 minute and 10 money keep the window valid without data.
  double tMax = 0.0, yMax = 0.0;
  for (const ConfigSummary& c : a.configs)
    for (std::size_t i = 0; i < c.money.time.size(); ++i) {
      tMax = std::max(tMax, c.money.time[i] / 60.0);
      yMax = std::max(yMax, c.money.p90[i]);
    }
  Frame(0.0, std::max(tMax, 1.0), 0.0, std::max(yMax * 1.1, 10.0), "bcnst", "game minutes", "money",
        title);
  if (tMax <= 0.0) return NoData();
  for (std::size_t ci = 0; ci < a.configs.size(); ++ci) {
    const MoneyBand& b = a.configs[ci].money;
    if (b.time.empty()) continue;
    // The outline of the band: forwards along the 90th percentile, then back along the 10th, so n
    // times make a polygon of 2n corners.
    std::vector<PLFLT> x, y;
    for (std::size_t i = 0; i < b.time.size(); ++i)
      x.push_back(b.time[i] / 60.0), y.push_back(b.p90[i]);
    // The test comes before the decrement, so the unsigned index runs from the last element down
    // to 0 and the body does not see it wrap.
    for (std::size_t i = b.time.size(); i-- > 0;)
      x.push_back(b.time[i] / 60.0), y.push_back(b.p10[i]);
    // The band is filled before its median line so that the line stays on top.
    plcol0(Fill(ci));
    plfill(static_cast<PLINT>(x.size()), x.data(), y.data());
    std::vector<PLFLT> t, m;
    for (std::size_t i = 0; i < b.time.size(); ++i)
      t.push_back(b.time[i] / 60.0), m.push_back(b.p50[i]);
    plcol0(Series(ci));
    plwidth(2.0);
    plline(static_cast<PLINT>(t.size()), t.data(), m.data());
    plwidth(1.0);
  }
  Legend(a.configs, false);
}

void UnlockPlot(const Aggregate& a, const std::string& title) {
  const auto n = static_cast<double>(a.unlockOrder.size());
  double xMax = 0.0;
  for (const ConfigSummary& c : a.configs)
    for (const auto& [name, s] : c.unlocks) xMax = std::max(xMax, s.p90);
  // Unlocks top to bottom, configurations side by side within each unlock's row.
  plvpor(0.24, 0.97, 0.12, 0.9);
  // Each unlock's row is one unit high, which lets the positions below be computed from row
  // numbers.
  plwind(0.0, std::max(xMax * 1.05, 1.0), 0.0, std::max(n, 1.0));
  plcol0(kGrid);
  plwidth(0.5);
  plbox("g", 0, 0, "", 0, 0);
  plcol0(kInk);
  plwidth(1.0);
  plschr(0, 0.8);
  plbox("bcnst", 0, 0, "bc", 0, 0);
  pllab("game seconds since the level began (median, 10th-90th percentile)", "", "");
  plschr(0, 1.0);
  plmtex("t", 1.2, 0.5, 0.5, title.c_str());
  // Must precede the divisions by n below.
  if (n <= 0) return NoData();
  // Up to 29 unlocks the labels keep the scale 0.75; 40 give 0.55, and from 63 on it stays at
  // 0.35.
  const double labelScale = std::clamp(22.0 / n, 0.35, 0.75);
  const auto configs = static_cast<double>(std::max<std::size_t>(a.configs.size(), 1));
  for (std::size_t r = 0; r < a.unlockOrder.size(); ++r) {
    const std::string& name = a.unlockOrder[r];
    // World y grows upwards, so the first of four unlocks gets row 3, at the top.
    const double row = n - static_cast<double>(r) - 1.0;
    plcol0(kInk);
    plschr(0, labelScale);
    // The position is a fraction of the axis, hence the division by n. A justification of 1 makes
    // the name end at the axis.
    plmtex("lv", 0.5, (row + 0.5) / n, 1.0, name.c_str());
    plschr(0, 1.0);
    for (std::size_t ci = 0; ci < a.configs.size(); ++ci) {
      const auto it = a.configs[ci].unlocks.find(name);
      // A configuration without this unlock leaves its place empty; the others do not move.
      if (it == a.configs[ci].unlocks.end()) continue;
      // Configurations share the middle 0.7 of the row: two of them sit at 0.325 and 0.675 above
      // its lower edge, the first one lower.
      PLFLT y = row + 0.15 + 0.7 * (static_cast<double>(ci) + 0.5) / configs;
      PLFLT lo = it->second.p10, hi = it->second.p90, mid = it->second.p50;
      plcol0(Series(ci));
      plwidth(1.5);
      plerrx(1, &lo, &hi, &y);
      plschr(0, std::min(labelScale * 1.4, 0.9));
      plpoin(1, &mid, &y, 17);
      plschr(0, 1.0);
      plwidth(1.0);
    }
  }
  Legend(a.configs, false);
}

// Box and whiskers per group, configurations side by side: the box from the 25th to the 75th
// percentile, the whiskers from the 10th to the 90th, a line at the median.
void BoxPlot(const std::vector<std::string>& groups,
             const std::vector<std::vector<const std::vector<double>*>>& values,  // [group][config]
             const Aggregate& a, const char* ylabel, const std::string& title) {
  // The height follows the largest value, although the whiskers end at the 90th percentile, so one
  // extreme run can leave much space above the boxes.
  double yMax = 0.0;
  bool any = false;
  for (const auto& g : values)
    for (const auto* v : g)
      if (v && !v->empty()) {
        any = true;
        yMax = std::max(yMax, *std::max_element(v->begin(), v->end()));
      }
  const auto nGroups = static_cast<double>(std::max<std::size_t>(groups.size(), 1));
  Frame(0.0, nGroups, 0.0, yMax > 0.0 ? yMax * 1.15 : 1.0, "bc", "", ylabel, title);
  plcol0(kInk);
  plschr(0, 0.8);
  // Labels are placed by fraction of the axis: the first of three groups is centred at 1/6.
  for (std::size_t g = 0; g < groups.size(); ++g)
    plmtex("b", 1.5, (static_cast<double>(g) + 0.5) / nGroups, 0.5, groups[g].c_str());
  plschr(0, 1.0);
  if (!any) return NoData();
  const auto configs = static_cast<double>(std::max<std::size_t>(a.configs.size(), 1));
  // A group is one unit wide and its boxes share 0.8 of it. With two configurations a slot is 0.4,
  // the centres lie at 0.3 and 0.7, and a box reaches 0.14 to either side.
  const double slot = 0.8 / configs;
  for (std::size_t g = 0; g < values.size(); ++g)
    for (std::size_t ci = 0; ci < values[g].size(); ++ci) {
      const std::vector<double>* v = values[g][ci];
      // A null or empty list leaves its slot blank, so the remaining boxes keep their places and
      // colours.
      if (!v || v->empty()) continue;
      const double centre = static_cast<double>(g) + 0.1 + slot * (static_cast<double>(ci) + 0.5);
      const double half = slot * 0.35;
      const double q25 = Quantile(*v, 0.25), q75 = Quantile(*v, 0.75);
      PLFLT bx[4] = {centre - half, centre + half, centre + half, centre - half};
      PLFLT by[4] = {q25, q25, q75, q75};
      plcol0(Fill(ci));
      plfill(4, bx, by);
      plcol0(Series(ci));
      // plline does not close a shape, so the first corner is repeated as the fifth point.
      PLFLT ox[5] = {bx[0], bx[1], bx[2], bx[3], bx[0]};
      PLFLT oy[5] = {by[0], by[1], by[2], by[3], by[0]};
      plline(5, ox, oy);
      PLFLT x = centre, lo = Quantile(*v, 0.1), hi = Quantile(*v, 0.9);
      plerry(1, &x, &lo, &hi);
      const double median = Quantile(*v, 0.5);
      plwidth(2.5);
      pljoin(centre - half, median, centre + half, median);
      plwidth(1.0);
    }
  Legend(a.configs, true);
}

// An empty file counts as a failure too, which is how DrawPlots notices that nothing was drawn.
bool ReadWhole(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !text.empty();
}

// The result suits element text and attributes in double quotes; an apostrophe passes unchanged.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative, compare below 0x20 and turn into spaces. Tabs do become spaces, while line
        // breaks stay.
        out += (static_cast<unsigned char>(c) < 0x20 && c != '\n') ? ' ' : c;
    }
  }
  return out;
}

// The <svg> element of a file, without the XML prologue, sized in CSS pixels.
std::string InlineSvg(const std::string& svg) {
  // Without an <svg> tag, find returns npos; the min turns that into the size, so the result is
  // empty and substr does not throw.
  std::string out = svg.substr(std::min(svg.find("<svg"), svg.size()));
  for (const char* unit : {"width=\"", "height=\""}) {
    const std::size_t at = out.find(unit);
    const std::size_t pt = at == std::string::npos ? at : out.find("pt\"", at);
    // Changes width="900pt" to width="900px". The comparison with the first '>' confines this to
    // the opening tag, leaving the sizes of inner elements alone.
    if (pt != std::string::npos && pt < out.find('>')) out.replace(pt, 2, "px");
  }
  return out;
}

// 1234.56 becomes 1235 and 12.34 becomes 12.3; whole numbers show no decimals.
std::string Number(double v) {
  if (std::fabs(v) >= 100.0 || v == std::floor(v)) return fmt::format("{:.0f}", v);
  return fmt::format("{:.3g}", v);
}

}  // namespace

// Appends to `plots` in drawing order. On failure it returns false with `error` set, and the plots
// finished before that stay in the list.
bool DrawPlots(const Aggregate& a, const std::filesystem::path& folder, std::vector<Plot>& plots,
               std::string& error) {
  // With an error code a failure is reported through `error` instead of thrown. A folder that
  // already exists is no failure.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = fmt::format("cannot make the folder {}: {}", folder.string(), ec.message());
    return false;
  }
  const auto draw = [&](const std::string& name, const std::string& title, auto&& body) {
    const std::filesystem::path file = folder / (name + ".svg");
    {
      // The inner scope ends the stream, and so completes the file, before ReadWhole opens it.
      SvgFile svg(file, PageLayout::kPlotWidth, PageLayout::kPlotHeight);
      body(title);
    }
    Plot plot{name, title, {}};
    if (!ReadWhole(file, plot.svg)) {
      error = fmt::format("PLplot wrote no plot to {}", file.string());
      return false;
    }
    plots.push_back(std::move(plot));
    return true;
  };

  // Wraps one metric as a single group with an entry per configuration. The pointers lead into
  // `a`, so nothing is copied and `a` must outlive the drawing.
  const auto perConfig = [&](auto member) {
    std::vector<std::vector<const std::vector<double>*>> v(1);
    for (const ConfigSummary& c : a.configs) v[0].push_back(&(c.*member));
    return v;
  };
  std::vector<std::string> levelNames;
  std::vector<std::vector<const std::vector<double>*>> levels;
  // Relies on levelSeconds having a slot for each level of the range, as Summarize sets it up.
  for (int l = a.range.first; l <= a.range.last; ++l) {
    levelNames.push_back(fmt::format("level {}", l));
    levels.emplace_back();
    for (const ConfigSummary& c : a.configs)
      levels.back().push_back(&c.levelSeconds[static_cast<std::size_t>(l - a.range.first)]);
  }
  std::vector<std::string> configNames;
  for (const ConfigSummary& c : a.configs) configNames.push_back(c.config);
  const std::vector<std::string> all = {"all runs"};

  // The chain of && draws from left to right and stops at the first failure. Its order is also
  // that of the plots on the page.
  return draw("money", "Money over time (median, 10th-90th percentile)",
              [&](const std::string& t) { MoneyPlot(a, t); }) &&
         draw("unlocks", "Time to each unlock", [&](const std::string& t) { UnlockPlot(a, t); }) &&
         draw("levels", "Level length",
              [&](const std::string& t) { BoxPlot(levelNames, levels, a, "game seconds", t); }) &&
         draw("idle", "Idle time of the bot",
              [&](const std::string& t) {
                BoxPlot(all, perConfig(&ConfigSummary::idleSeconds), a, "game seconds", t);
              }) &&
         draw("ads", "Ad impressions per minute",
              [&](const std::string& t) {
                BoxPlot(all, perConfig(&ConfigSummary::adsPerMinute), a, "impressions / minute", t);
              }) &&
         draw("revenue", "Ad revenue per player-hour", [&](const std::string& t) {
           BoxPlot(all, perConfig(&ConfigSummary::revenuePerHour), a, "USD / hour", t);
         });
}

std::string PageHtml(const Aggregate& a, const std::vector<Plot>& plots,
                     const std::vector<std::string>& summary, const std::vector<RunRow>& failed) {
  using L = PageLayout;
  // Doubled braces are literal ones in a fmt format. The layout values fill the placeholders by
  // position, so a change in the order of the CSS rules needs the same change in the arguments.
  std::string html = fmt::format(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Threadline balance simulation</title>\n<style>\n"
      "body{{margin:0;font-family:sans-serif;color:#1e1e1e;background:#fff}}\n"
      "header{{height:{}px;overflow:hidden;box-sizing:border-box;padding:12px {}px}}\n"
      "h1{{font-size:22px;margin:0 0 6px}} header p{{margin:2px 0;font-size:14px}}\n"
      ".plots{{display:grid;grid-template-columns:repeat({},{}px);grid-auto-rows:{}px;"
      "margin-left:{}px}}\n"
      "figure{{margin:0}} svg{{width:{}px;height:{}px;display:block}}\n"
      "section{{padding:8px {}px}} table{{border-collapse:collapse;font-size:13px}}\n"
      "td,th{{border:1px solid #ccc;padding:3px 8px;text-align:right}} td:first-child,"
      "th:first-child{{text-align:left}}\n</style>\n</head>\n<body>\n<header>\n"
      "<h1>Threadline balance simulation</h1>\n",
      L::kHeaderHeight, L::kMargin, L::kColumns, L::kCellWidth, L::kCellHeight, L::kMargin,
      L::kPlotWidth, L::kPlotHeight, L::kMargin);
  for (const std::string& line : summary) html += "<p>" + Escaped(line) + "</p>\n";
  html += "</header>\n<div class=\"plots\">\n";
  // The SVG goes in as markup, unescaped, while the title is escaped for its attribute.
  for (const Plot& p : plots)
    html += fmt::format("<figure id=\"{}\" title=\"{}\">\n{}</figure>\n", p.name, Escaped(p.title),
                        InlineSvg(p.svg));
  html += "</div>\n<section>\n<h2>Largest differences between configurations</h2>\n";
  // Must be tested before the empty list: with one configuration Summarize leaves the differences
  // empty too, and the page would then claim that no median differs.
  if (a.configs.size() < 2) {
    html += "<p>One configuration: nothing to compare.</p>\n";
  } else if (a.differences.empty()) {
    html += "<p>No metric's median differs.</p>\n";
  } else {
    html +=
        "<table>\n<tr><th>metric</th><th>base</th><th>median</th><th>configuration</th>"
        "<th>median</th><th>change</th><th>relative</th></tr>\n";
    // Number writes a minus by itself, so just the plus is added: a change of 50 on a base of 200
    // reads "+50" and "+25.0%". A base of 0 has no ratio and gets a dash.
    for (const Difference& d : a.differences)
      html += fmt::format(
          "<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}{}</td><td>{}</td></"
          "tr>\n",
          Escaped(d.metric), Escaped(d.base), Number(d.baseMedian), Escaped(d.other),
          Number(d.otherMedian), d.change > 0 ? "+" : "", Number(d.change),
          d.baseMedian != 0.0 ? fmt::format("{:+.1f}%", d.relative * 100.0) : "—");
    html += "</table>\n";
  }
  html += "</section>\n<section>\n<h2>Failed runs</h2>\n";
  if (failed.empty()) {
    html += "<p>None: every run finished.</p>\n";
  } else {
    html += "<table>\n<tr><th>configuration</th><th>seed</th><th>reason</th><th>folder</th></tr>\n";
    // The seed is a number and needs no escaping, unlike the texts around it.
    for (const RunRow& r : failed)
      html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n",
                          Escaped(r.config), r.seed, Escaped(r.reason), Escaped(r.folder));
    html += "</table>\n";
  }
  html += "</section>\n</body>\n</html>\n";
  return html;
}

}  // namespace app::simulate
