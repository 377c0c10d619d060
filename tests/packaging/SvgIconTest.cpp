/*
 * Feeds small SVG documents to the icon parser and checks what comes out, either the pixels of the
 * rendered drawing or the text of the refusal. Accepted input goes from Svg, which wraps a shape
 * in a root element, through Parsed to icon::Render, and Pixel then reads single RGBA values from
 * the flat byte buffer. Refused input goes straight to icon::ParseSvg, because Parsed treats a
 * missing drawing as a failure. The last test sends the game's own icon file along the accepted
 * path.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "packaging/icon/SvgIcon.h"

namespace {

// With the default view box of 8 by 8, a side of 8 pixels makes one SVG unit one pixel, and a side
// of 16 makes it two.
std::string Svg(const std::string& body, const std::string& box = "0 0 8 8") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + box + "\">" + body + "</svg>";
}

// The expectation is not fatal, so a refused document logs the parser's message and yields an
// empty drawing; the caller carries on without touching an empty optional.
icon::Drawing Parsed(const std::string& svg) {
  auto r = icon::ParseSvg(svg, "test.svg");
  EXPECT_TRUE(r.drawing.has_value()) << r.error;
  return r.drawing ? *r.drawing : icon::Drawing{};
}

// Rows run from the top, four bytes a pixel: at side 8, pixel (4, 3) starts at byte (3 * 8 + 4) *
// 4 = 112. There is no bounds check, so x and y must lie below side and the buffer must hold side
// * side * 4 bytes.
std::array<int, 4> Pixel(const std::vector<std::uint8_t>& rgba, int side, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * side + x) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace

// Each shape covers what the SVG covers: inside opaque in its colour, outside clear, an
// edge through the middle of a pixel half covered; later shapes paint over earlier ones.
TEST(SvgIcon, ShapesCoverTheirPixels) {
  using P = std::array<int, 4>;
  const P red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, clear{0, 0, 0, 0};
  const struct {
    const char* what;
    std::string body;
    int side;  // pixels
    // Give three probes in every case: one left out would be zero-filled and would demand that
    // pixel (0, 0) be clear.
    struct {
      int x, y;
      // Coverage goes into alpha while the colour stays at full strength. A rect 4.5 wide covers
      // half of pixel column 4, hence 255, 0, 0 with alpha 128, not a darkened red.
      P rgba;
    } pixels[3];
  } cases[] = {
      {"a rect, its right edge through a pixel's middle",
       "<rect x=\"0\" y=\"0\" width=\"4.5\" height=\"8\" fill=\"#ff0000\"/>",
       8,
       {{1, 1, red}, {4, 3, {255, 0, 0, 128}}, {6, 3, clear}}},
      {"a rect drawn at twice the view box",
       "<rect x=\"0\" y=\"0\" width=\"4\" height=\"8\" fill=\"#ff0000\"/>",
       16,
       {{7, 8, red}, {8, 8, clear}, {0, 15, red}}},
      {"a rounded corner leaves its corner clear",
       "<rect x=\"0\" y=\"0\" width=\"8\" height=\"8\" rx=\"4\" fill=\"#ff0000\"/>",
       8,
       {{0, 0, clear}, {4, 4, red}, {4, 0, red}}},
      {"a circle over a rect",
       "<rect width=\"8\" height=\"8\" fill=\"#0000ff\"/><circle cx=\"4\" cy=\"4\" r=\"2\" "
       "fill=\"#ff0000\"/>",
       8,
       {{0, 0, blue}, {3, 3, red}, {7, 4, blue}}},
      {"a round-capped line reaches past its ends by half its width",
       "<line x1=\"2\" y1=\"4\" x2=\"6\" y2=\"4\" stroke=\"#00ff00\" stroke-width=\"2\" "
       "stroke-linecap=\"round\"/>",
       8,
       {{1, 3, {0, 255, 0, 196}}, {4, 4, green}, {4, 6, clear}}},
      {"a triangle is filled inside only",
       "<polygon points=\"0,0 8,0 0,8\" fill=\"#0000ff\"/>",
       8,
       {{1, 1, blue}, {6, 6, clear}, {0, 5, blue}}},
      {"a stroked outline leaves a filled rect's middle its fill",
       "<rect x=\"1\" y=\"1\" width=\"6\" height=\"6\" fill=\"#0000ff\" stroke=\"#ff0000\" "
       "stroke-width=\"2\"/>",
       8,
       {{0, 3, red}, {3, 3, blue}, {1, 3, red}}},
      {"an open curve is stroked along its way, not filled",
       "<path d=\"M 0 4 Q 4 0 8 4\" fill=\"none\" stroke=\"#00ff00\" stroke-width=\"2\" "
       "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
       8,
       {{4, 2, green}, {4, 4, clear}, {4, 7, clear}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rgba = icon::Render(Parsed(Svg(c.body)), c.side);
    // Fatal, since Pixel would read past the end of a shorter buffer; it ends the whole test, not
    // just this case.
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(c.side) * c.side * 4);
    for (const auto& p : c.pixels) {
      const auto got = Pixel(rgba, c.side, p.x, p.y);
      // The tolerance of 40 leaves room for curved edges: the circle of radius 4 misses a sliver
      // of pixel (4, 0), which still counts as red.
      for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], p.rgba[i], 40) << "pixel " << p.x << "," << p.y << " channel " << i;
    }
  }
}

// What the renderer would draw differently from the SVG is refused, naming the element and
// the reason, so the PNGs never disagree with the SVG.
TEST(SvgIcon, WhatCannotBeDrawnIsRefusedByName) {
  const struct {
    std::string svg;
    // A fragment to be found anywhere in the message, so the wording around it may change freely.
    const char* error;
  } cases[] = {
      {"<svg", "test.svg: not XML"},
      {"<html/>", "the root is not <svg>"},
      {Svg("<rect width=\"1\" height=\"1\"/>", "0 0 8 4"), "viewBox"},
      {Svg("<g><rect width=\"1\" height=\"1\"/></g>"), "element 1 <g>: <g> is not drawn"},
      {Svg("<rect id=\"r\" width=\"1\" height=\"1\" transform=\"scale(2)\"/>"),
       "element 1 <rect id=\"r\">: the attribute transform is not drawn"},
      {Svg("<rect width=\"1\" height=\"1\" fill=\"red\"/>"), "\"red\" is not a colour"},
      {Svg("<rect width=\"x\" height=\"1\"/>"), "\"x\" is not a number"},
      {Svg("<circle cx=\"1\" cy=\"1\"/>"), "the attribute r is missing"},
      {Svg("<path d=\"M 0 0 c 1 1 2 2 3 3\" fill=\"none\"/>"), "the command c is not drawn"},
      {Svg("<path d=\"M 0 0 L 4 4\"/>"), "an open path is filled as if closed"},
      {Svg("<line x2=\"4\" y2=\"4\" stroke=\"#000000\"/>"), "stroke-linecap=\"round\""},
      {Svg("<polygon points=\"0,0 4,0 0,4\" stroke=\"#000000\" stroke-linecap=\"round\"/>"),
       "stroke-linejoin=\"round\""},
      {Svg("<title>only a title</title>"), "nothing is drawn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    const auto r = icon::ParseSvg(c.svg, "test.svg");
    // A refusal yields no drawing at all, not the shapes read before the error.
    EXPECT_FALSE(r.drawing.has_value());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

// The game's icon is readable at the theme's smallest size: at 16 pixels the tile fills the
// middle and leaves the rounded corners clear.
TEST(SvgIcon, TheGamesIconAtSixteenPixels) {
  // The path starts from a directory fixed at compile time, so the test does not depend on where
  // it is run.
  const std::string file =
      std::string(THREADLINE_SOURCE_DIR) + "/packaging/io.threadline.Threadline.svg";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const auto rgba = icon::Render(Parsed(text.str()), 16);
  // Only alpha is compared, and exactly: the corners must be untouched, and 255 at (1, 8) means
  // the tile covers that pixel entirely, leaving at most one column free at the left.
  EXPECT_EQ(Pixel(rgba, 16, 0, 0)[3], 0);
  EXPECT_EQ(Pixel(rgba, 16, 15, 15)[3], 0);
  EXPECT_EQ(Pixel(rgba, 16, 8, 8)[3], 255);
  EXPECT_EQ(Pixel(rgba, 16, 1, 8)[3], 255);
}
