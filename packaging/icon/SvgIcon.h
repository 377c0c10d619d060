// The game's icon is drawn once, as an SVG file, and the PNG sizes the icon theme wants are
// rendered from it at build time. This reads the small part of SVG the drawing uses and
// refuses the rest by name, so an edit that the renderer would draw wrongly fails the build
// instead of shipping a different picture than the SVG shows:
//   <svg viewBox="0 0 S S">  (square; width/height, when given, equal to S)
//   <rect x y width height rx>  <circle cx cy r>  <line x1 y1 x2 y2>  <polygon points>
//   <path d>  (absolute M, L, Q and Z only)
//   fill / stroke: #rrggbb or none; stroke-width; open strokes need stroke-linecap="round",
//   polygon and path strokes stroke-linejoin="round" (the renderer draws round ends only).
//   <title> and <desc> are allowed and not drawn.
// Shapes are drawn in document order, fill then stroke, each opaque.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace icon {

struct Point {
  double x = 0, y = 0;
};

struct Shape {
  enum class Kind { Rect, Circle, Lines } kind = Kind::Lines;
  // Rect: x, y, width, height, corner radius. Circle: centre and radius.
  double x = 0, y = 0, width = 0, height = 0, radius = 0;
  // Lines: the (flattened) points; closed for a polygon or a path ending in Z.
  std::vector<Point> points;
  bool closed = false;
  std::optional<std::uint32_t> fill;    // 0xRRGGBB
  std::optional<std::uint32_t> stroke;  // 0xRRGGBB
  double strokeWidth = 1;
};

struct Drawing {
  double size = 0;  // the side of the square view box
  std::vector<Shape> shapes;
};

struct ParseResult {
  std::optional<Drawing> drawing;
  std::string error;  // "<what>: <why>" when there is no drawing
};

// `text` is the SVG document; `name` names it in errors (the file's path).
ParseResult ParseSvg(const std::string& text, const std::string& name);

// RGBA, 8 bits a channel, not premultiplied, rows top first: the drawing scaled to
// `pixels` a side, each pixel the average of a grid of samples (smooth edges).
std::vector<std::uint8_t> Render(const Drawing& drawing, int pixels);

}  // namespace icon
